-- The sing fruit game (93) in parts, paused while the tune to listen to plays between the two sung parts: the
-- pause silences the tune, and with it the end that leads to the next part. Played on, the tune plays again from
-- its start and its end brings the count-in of the second part, which is sung and reported once.
local s = require "steps.sing_fruit"
local heard = require "steps.heard"

step "the first part, slowly"
openCard("games", "sing-fruit-parts")
waitUntil(s.game .. "Bg/mnPractice/mnLayer", 20, "the score")
s.countIn()
s.sing(s.atTempo(s.song.whole, 54))

step "paused while the tune plays, and played on"
waitUntil(function() return heard.count("listen.mp3") > 0 end, 15, "the tune to listen to")
wait(1)
tap "GameShowScene/PlayCtrl"
wait(2)
expect(not visible(s.count), "no count-in while paused")
tap "GameShowScene/PlayCtrl"
waitUntil(function() return heard.count("listen.mp3") > 1 end, 3, "the tune played again")
expect(not visible(s.count), "the tune first, not a count-in")

step "the tune's end brings the second part"
s.countIn(15)
s.sing(s.song.whole)
waitUntil(function() return #s.reports() > 0 end, 15, "the report")
wait(1)
expect(#s.reports() == 1, "one report of the practice, not " .. #s.reports())
