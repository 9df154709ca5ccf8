-- timeout: 900
-- Light up the staff, lost in mode 1 (five lines, four spaces): a lamp dropped on the wrong line goes home and
-- counts nothing, two lamps are lit, then ten minutes pass; the time-out is reported with its text, and the card says
-- how many lamps were lit.
local endings = require "steps.endings"
local looks = require "steps.looks"
local ls = require "steps.learnstave"
local game = ls.game "GAnswer_LearnStaveGame"
local staff = ls.openStaff(game)

step "a lamp on the wrong line goes home"
ls.lamp(game, 1, "line1", "line2_")
expect(exists(staff .. "line1/lamp"), "the lamp is home again")
expectText(game .. "BGImg/ScoreImg/Text", "X0")

step "two lamps lit"
ls.lamp(game, 1, "line1", "line1_")
ls.lamp(game, 1, "room3", "room3_")
expectText(game .. "BGImg/ScoreImg/Text", "X2")
looks.check "stave-lamps-staff-mid"
screenshot "stave-lamps-staff-mid.png"

step "ten minutes pass"
local card = ls.endCard(620)
wait(2)
looks.check "stave-lamps-lost"
screenshot "stave-lamps-lost.png"
expect(card:find("点亮了2个小灯泡", 1, true) ~= nil, "the card tells how many lamps were lit: " .. card)
local sent = endings.check(12, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "timed out: " .. sent)
expect(sent:find('"raw":"10*60"', 1, true), "the time-out text: " .. sent)
