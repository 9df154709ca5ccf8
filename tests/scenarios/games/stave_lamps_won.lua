-- options: --game 12
-- Light up the staff, won in mode 2 (the lower three lines and the four spaces): every lamp on its own place at once
-- lights, and the success is reported once.
local endings = require "steps.endings"
local looks = require "steps.looks"
local ls = require "steps.learnstave"
local game = ls.game "GAnswer_LearnStaveGame"
local staff = game .. "BGImg/game2/"

step "the staff of mode 2"
waitUntil(staff .. "room1/lamp", 15, "the lamps")
wait(1)
looks.check "stave-lamps-start"
screenshot "stave-lamps-start.png"

step "every lamp on its own place"
ls.lamp(game, 2, "room1", "room1_")
expect(exists(staff .. "room1_/lamp"), "the lamp stays on its space")
expectText(game .. "BGImg/ScoreImg/Text", "X1")
looks.check "stave-lamps-mid"
screenshot "stave-lamps-mid.png"
for _, place in ipairs { "line1", "line2", "room2", "line3", "room3", "room4" } do ls.lamp(game, 2, place, place .. "_") end

step "the end card"
local card = ls.endCard()
wait(2)
looks.check "stave-lamps-won"
screenshot "stave-lamps-won.png"
expect(card:find("小灯泡都亮了", 1, true) ~= nil, "the card says every lamp is lit: " .. card)

step "the result reached the server once"
local sent = endings.check(12, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('\\"game_type\\":12,\\"game_id\\":\\"\\"', 1, true), "the record: " .. sent)
