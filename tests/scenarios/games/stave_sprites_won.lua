-- options: --game 29
-- Send the sprites home, won: four sprites sing sol, do, re and mi; a wrong window shakes and counts nothing, every
-- right one opens and takes its sprite, and the time is reported once.
local endings = require "steps.endings"
local looks = require "steps.looks"
local ls = require "steps.learnstave"
local game = ls.game "GAnswer_NewLearnStaveGame"

step "the staff and the first sprite"
ls.ready(game, 4)
expect(soundEnds("g4.mp3") >= 0, "the first note plays")
looks.check "stave-sprites-start"
screenshot "stave-sprites-start.png"

step "a wrong window shakes; the right one takes the sprite"
tap(ls.window(game, 5))
wait(0.5)
expect(find(game .. "BGImg/windowTrans/room2/label").color:sub(8, 9) == "00", "no label shows after a wrong window")
tap(ls.window(game, 2))
wait(1.5)
expect(find(game .. "BGImg/windowTrans/room2/label").color:sub(8, 9) == "FF", "the label of the opened window shows")
looks.check "stave-sprites-mid"
screenshot "stave-sprites-mid.png"

step "the other sprites home"
for _, slot in ipairs({ 0, 4, 1 }) do
  tap(ls.window(game, slot))
  wait(1.3)
end

step "the end card"
local card = ls.endCard()
wait(2)
looks.check "stave-sprites-won"
screenshot "stave-sprites-won.png"
expect(card:find("小精灵都回家了", 1, true) ~= nil, "the card says every sprite is home: " .. card)

step "the result reached the server once"
local sent = endings.check(29, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('\\"game_type\\":29', 1, true), "the record names the game: " .. sent)
expect(sent:find('\\"game_id\\":\\"\\"', 1, true), "an empty game id: " .. sent)
wait(3)
expect(#requests("mini/upload_data/") == 1, "no second report as the clock would run on")
