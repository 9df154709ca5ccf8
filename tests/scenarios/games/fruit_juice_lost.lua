-- The juice game (58), lost: the child catches only five of the ten fruits, under the pass rate of 70; the bee still
-- drinks what there is, and the round is reported not passed with 50 per cent right.
local endings = require "steps.endings"
local fruit = require "steps.fruit"
local looks = require "steps.looks"
local game = fruit.game

step "open the juice game"
fruit.open("fruit-juice")

step "catch five fruits, let the others fall"
for _, beat in ipairs({ 1, 3, 6, 9, 11 }) do fruit.catch(beat) end
fruit.pass(12)
expectText(game .. "ScorePanel/Text", "50")

step "the round is not passed"
waitUntil(function() return exists("Content") and text("Content"):find("打对了5拍", 1, true) ~= nil end, 20, "the lost card")
local sent = endings.check(58, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "reported not passed: " .. sent)
expect(sent:find('correctRate\\":50', 1, true), "five of ten right: " .. sent)
looks.check "fruit-juice-lost"
screenshot "fruit-juice-lost.png"
