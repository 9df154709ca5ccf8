-- The sing fruit game (93) in parts: the notes wear fruits, and the practice is sung twice, first slowly at 54 a
-- minute and then at the song's own 72, with the tune played once to listen to in between, the rule engine choosing
-- each part after the one before. Only the end of the practice is reported, once.
local s = require "steps.sing_fruit"
local heard = require "steps.heard"
local looks = require "steps.looks"

step "open the fruit singing"
openCard("games", "sing-fruit-parts")
waitUntil(s.game .. "Bg/mnPractice/mnLayer", 20, "the score")
waitUntil(function() return exists("SingFruit_1") end, 10, "the fruits on the stave")

step "the first part, slowly"
s.countIn()
s.sing(s.atTempo(s.song.whole, 54), function()
  looks.check "sing-parts-mid"
  screenshot "sing-parts-mid.png"
end)
expect(s.pointsShown() >= 100, "points for the slow part: " .. text(s.points))

step "the tune to listen to, then the second part at the song's own speed"
waitUntil(function() return heard.count("listen.mp3") > 0 end, 15, "the tune to listen to")
s.countIn()
expect(#s.reports() == 0, "the first part is not reported")
s.sing(s.song.whole)

step "the practice ends in one report"
waitUntil(function() return #s.reports() > 0 end, 15, "the report")
wait(1)
local sent = s.reports()
expect(#sent == 1, "one report of the practice, not " .. #sent)
waitUntil(function() return exists("Content") and text("Content"):find("通关", 1, true) ~= nil end, 15, "the won card")
looks.check "sing-parts-won"
screenshot "sing-parts-won.png"
