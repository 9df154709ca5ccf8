-- Rescue the birds, lost: the child sings only wrong notes until the clock runs out; the round is reported failed.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GWait_RescueBirdGameLayer(Clone)/bg/"

step "open rescue the birds"
openCard("games", "rescue-bird")
waitUntil(game .. "beats/ccNode-0/RescueBird", 15, "the first bird")

step "wrong notes only"
wait(10)
local wrongBefore = 0
for _, e in ipairs(trace("sound")) do if e.name:find("Wrong", 1, true) then wrongBefore = wrongBefore + 1 end end
sing "A5:1 -:1 F5:1 -:1"
expectText(game .. "scoreBg/Text", "0/4")
local wrongAfter = 0
for _, e in ipairs(trace("sound")) do if e.name:find("Wrong", 1, true) then wrongAfter = wrongAfter + 1 end end
expect(wrongAfter > wrongBefore, "a wrong note is heard as wrong")
looks.shot "rescue-bird-lost-wrong"

step "the clock runs out"
waitUntil(function() return exists("Content") and text("Content"):find("时间用完", 1, true) ~= nil end, 100, "the time-out dialog")
expectText(game .. "timeBg/Text", "00:00") -- the time is up, whatever the game keeps for another round
local sent = endings.check(119, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "reported not passed: " .. sent)
expect(not visible(game .. "voiceProgress") and not visible(game .. "timeBg"), "the play's clock and voice ring stand aside")
looks.check "rescue-bird-lost"
screenshot "rescue-bird-lost.png"
