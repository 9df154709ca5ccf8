-- The grape juice game (94): a call of the juicer first, then quarters, a run of four grapes (sixteenths), a pair of
-- cherries (eighths) and peaches (halves) ride the belt; the child catches every one, and the round is passed with
-- all of them right.
local endings = require "steps.endings"
local fruit = require "steps.fruit"
local looks = require "steps.looks"
local game = fruit.game

step "open the grape juice game"
fruit.open("fruit-juice-94")
screenshot "fruit-juice-94-start.png"

step "the juicer's call, then every fruit caught"
-- The four grapes of one group carry the four signs of a run of sixteenths.
expect(fruit.kind(5) == "fruit" and find("Fruit_5").sprite:find("grape", 1, true), "beat 5 is a grape")
local came = fruit.playThrough(13, 1, 14)
expect(came == 13, "thirteen fruits came: " .. came)
expectText(game .. "ScorePanel/Text", "130")
screenshot "fruit-juice-94-end.png"

step "the round is passed and reported"
waitUntil(function() return exists("Content") and text("Content"):find("通关", 1, true) ~= nil end, 15, "the passed card")
local sent = endings.check(94, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('correctRate\\":100', 1, true), "every fruit right: " .. sent)
expect(soundEnds("start.mp3") == 1, "the juicer's call played once")
looks.check "fruit-juice-94-won"
