-- options: --game 29
-- timeout: 900
-- Send the sprites home, lost: one sprite goes home, then the child plays on past ten minutes; the game gives up with
-- status 1 and the time-out text, and the card says the time ran out.
local endings = require "steps.endings"
local looks = require "steps.looks"
local ls = require "steps.learnstave"
local game = ls.game "GAnswer_NewLearnStaveGame"

step "one sprite home"
ls.ready(game, 4)
tap(ls.window(game, 2))
wait(1.5)

step "ten minutes pass"
wait(300)
expect(text(game .. "BGImg/Image/Text"):sub(1, 3) == "05:", "five minutes on the clock: " .. text(game .. "BGImg/Image/Text"))
looks.check "stave-sprites-late"
screenshot "stave-sprites-late.png"
local card = ls.endCard(320)

step "the end card says the time ran out"
wait(2)
looks.check "stave-sprites-lost"
screenshot "stave-sprites-lost.png"
expect(card:find("时间", 1, true) ~= nil, "the card tells of the time: " .. card)
expectText(game .. "BGImg/Image/Text", "10:00")

step "the time-out reached the server once"
local sent = endings.check(29, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "timed out: " .. sent)
expect(sent:find('"raw":"10*60"', 1, true), "the time-out text: " .. sent)
