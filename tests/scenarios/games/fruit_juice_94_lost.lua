-- The grape juice game (94), lost: every fruit rides past and the child catches none. The round is reported not
-- passed with nothing right, and the card says how many beats were right of how many.
local endings = require "steps.endings"
local fruit = require "steps.fruit"
local looks = require "steps.looks"
local game = fruit.game

step "open the grape juice game and let the fruit fall"
fruit.open("fruit-juice-94")
wait(6)
expectText(game .. "ScorePanel/Text", "0")
looks.check "fruit-juice-94-missed"
screenshot "fruit-juice-94-missed.png"

step "the round is not passed"
waitUntil(function() return exists("Content") and text("Content"):find("打对了0拍", 1, true) ~= nil end, 120, "the lost card")
local sent = endings.check(94, "lost")
expect(sent:find('correctRate\\":0', 1, true), "nothing right: " .. sent)
looks.check "fruit-juice-94-lost"
screenshot "fruit-juice-94-lost.png"
