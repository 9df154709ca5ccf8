-- The juice game (58), won: of the ten fruits the child catches seven as they reach the end of the belt, which is
-- just the pass rate of 70; the bee drinks the juice and the round is reported passed with 70 per cent right.
local endings = require "steps.endings"
local fruit = require "steps.fruit"
local looks = require "steps.looks"
local game = fruit.game

step "open the juice game"
fruit.open("fruit-juice")
screenshot "fruit-juice-start.png"

step "catch seven fruits"
-- Beat 0 is the count-in bar's rest, beats 4 and 8 rests too: the fruits are the other beats.
for _, beat in ipairs({ 1, 2, 3, 5, 6, 7, 9 }) do fruit.catch(beat) end
expectText(game .. "ScorePanel/Text", "70")
looks.check "fruit-juice-mid"
screenshot "fruit-juice-mid.png"
for _, beat in ipairs({ 10, 11, 12 }) do fruit.pass(beat) end

step "the bee drinks the juice"
waitUntil(game .. "BottlePos/StrawEmpty/DrinkPos/BeeAnim", 15, "the bee at the straw")
expect(find(game .. "BottlePos/StrawEmpty/DrinkPos/BeeAnim").sprite:find("bee_drink", 1, true), "the bee drinks")
screenshot "fruit-juice-drink.png"

step "the round is passed and reported"
waitUntil(function() return exists("Content") and text("Content"):find("通关", 1, true) ~= nil end, 15, "the passed card")
local sent = endings.check(58, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('correctRate\\":70', 1, true), "seven of ten right: " .. sent)
looks.check "fruit-juice-won"
screenshot "fruit-juice-won.png"
