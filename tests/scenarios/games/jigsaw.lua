-- options: --game 19
-- The instrument jigsaw: the erhu, the guitar, the morin khuur and the harp. A tap on a piece plays its part; a piece
-- dropped on another outline is wrong and goes back; every piece put on its own outline makes the whole erhu, with
-- its glow, its notes and its tune, and the next button brings the next instrument. After the harp the record posted
-- counts the tap and the drags, and the end card says every piece went on right. Played again with one wrong drop,
-- the jigsaw still passes, a star less and the slip named: fourteen pieces tell a slip from pieces tried on outline
-- after outline.
local endings = require "steps.endings"
local jigsaw = require "steps.jigsaw"
local looks = require "steps.looks"

local erhu = jigsaw.layout "PuzzleGameType4"
local guitar = jigsaw.layout "PuzzleGameType2"
local morin = jigsaw.layout "PuzzleGameType5"
local harp = jigsaw.layout "PuzzleGameType3"

--- Puts the instruments after the erhu together, the guitar first.
local function theOthers()
  tap(erhu .. "Whole/Next")
  jigsaw.shown(guitar, 3)
  jigsaw.complete(guitar, 3)
  tap(guitar .. "Whole/Next")
  jigsaw.shown(morin, 4)
  jigsaw.complete(morin, 4)
  tap(morin .. "Whole/Next")
  jigsaw.shown(harp, 4)
  jigsaw.complete(harp, 4)
  tap(harp .. "Whole/Next")
end

step "the erhu in three pieces, a star for each instrument"
jigsaw.shown(erhu, 3)
wait(3)
expectText(jigsaw.game .. "BgImg/TopBar/CustomChoiseArea/Text", "弦乐器")
expect(find(jigsaw.game .. "BgImg/TopBar/CustomChoiseArea/CustomGroup").children == 4, "a star for each instrument")
expect(not visible(guitar .. "Outlines"), "the guitar waits")
looks.check "jigsaw-start"
screenshot "jigsaw-start.png"

step "a tap plays the piece's part"
local before = #trace("sound")
tap(jigsaw.piece(erhu, 2))
waitUntil(function() return #trace("sound") > before end, 3, "a sound")
expect(trace("sound")[before + 1].name:find("erhu_part_2", 1, true), "the part's sound: " .. trace("sound")[before + 1].name)

step "the erhu put together"
jigsaw.drop(erhu, 0, 0)
looks.check "jigsaw-mid"
screenshot "jigsaw-mid.png"
jigsaw.complete(erhu, 3, 1)
expectText(erhu .. "Whole/Name/Text", "二胡")
expect(not visible(jigsaw.game .. "BgImg/TopBar"), "the top bar steps aside for the whole erhu")
looks.check "jigsaw-erhu-whole"
screenshot "jigsaw-erhu-whole.png"
expect(#requests("mini/upload_data/") == 0, "nothing posted before the last instrument")

step "on to the guitar, and it put together"
tap(erhu .. "Whole/Next")
jigsaw.shown(guitar, 3)
expect(visible(jigsaw.game .. "BgImg/TopBar/CustomChoiseArea/CustomGroup/CurrentCustom0/Tick"), "the erhu's star")
expect(not visible(erhu .. "Outlines"), "the erhu is put away")
jigsaw.complete(guitar, 3)
screenshot "jigsaw-guitar-whole.png"
tap(guitar .. "Whole/Next")

step "the morin khuur in four bands, its horse's head on top"
jigsaw.shown(morin, 4)
jigsaw.drop(morin, 0, 0)
looks.check "jigsaw-morin-mid"
screenshot "jigsaw-morin-mid.png"
jigsaw.complete(morin, 4, 1)
expectText(morin .. "Whole/Name/Text", "马头琴")
looks.check "jigsaw-morin-whole"
screenshot "jigsaw-morin-whole.png"
tap(morin .. "Whole/Next")

step "the harp in four quarters"
jigsaw.shown(harp, 4)
looks.check "jigsaw-harp-start"
screenshot "jigsaw-harp-start.png"
jigsaw.complete(harp, 4)
expectText(harp .. "Whole/Name/Text", "竖琴")
looks.check "jigsaw-harp-whole"
screenshot "jigsaw-harp-whole.png"
tap(harp .. "Whole/Next")

step "the record and the end card"
waitUntil(function() return find("GameOverPanel") ~= nil end, 10, "the end card")
wait(2)
local sent = endings.check(19, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('\\"game_type\\":19,\\"game_id\\":\\"\\",\\"mode\\":0,\\"clickImageCount\\":1,' ..
                    '\\"dragErrorCount\\":0,\\"dragImageCount\\":14}', 1, true), "the counts: " .. sent)
local card = find("GameOverPanel").path .. "/Card/"
expect(text(card .. "Content"):find("每一块都放对了", 1, true), "the card: " .. tostring(text(card .. "Content")))
looks.check "jigsaw-end"
screenshot "jigsaw-end.png"

step "played again: the counts start from nothing"
tap(card .. "LeftButton")
jigsaw.shown(erhu, 3)
wait(1)
expect(not visible(erhu .. "Whole"), "the erhu in pieces again")

step "piece 0 on the outline of piece 1: wrong, and back to the tray"
jigsaw.drop(erhu, 0, 1)
expect(exists(erhu .. "Slots/Slot0/0"), "the piece is back in its slot")
expect(not exists(erhu .. "Outlines/_1/0"), "not on the wrong outline")
local wrongHeard = false
for _, e in ipairs(trace("sound")) do if e.name:find("piece_wrong", 1, true) then wrongHeard = true end end
expect(wrongHeard, "the wrong drop is heard")

step "every instrument put together"
jigsaw.complete(erhu, 3)
theOthers()
waitUntil(function() return #requests("mini/upload_data/") == 2 end, 10, "the second report")
sent = requests("mini/upload_data/")[2]
expect(sent:find('\\"clickImageCount\\":0,\\"dragErrorCount\\":1,\\"dragImageCount\\":15}', 1, true),
       "only the second run's drags: " .. sent)
expect(sent:find('"completed_status":"0"', 1, true), "put together with one slip, passed: " .. sent)
waitUntil(function() return visible(card .. "Content") end, 10, "the second end card")
expect(text(card .. "Content"):find("拼好了4件乐器，放错了1次", 1, true), "the card: " .. tostring(text(card .. "Content")))
wait(2)
local shown = endings.read()
expect(shown.won and shown.stars == 2, "won with a star less for the slip: " .. tostring(shown.stars))
