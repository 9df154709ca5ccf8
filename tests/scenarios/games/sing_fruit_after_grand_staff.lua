-- The sing fruit game (93) played right after the grand-staff game (88) was left by its back button in its first
-- part, which waits for each note and takes no judgement of the score meanwhile: the sing fruit game still hears
-- the child and judges every note, as when it is played first.
local s = require "steps.sing_fruit"
local playAlong = require "steps.play_along"

step "the grand staff, a few notes played, left by the back button"
playAlong.leaveGrandEarly()

step "the sing fruit game hears the song"
local before = #s.reports()
openCard("games", "sing-fruit")
waitUntil(s.game .. "Bg/mnPractice/mnLayer", 20, "the score")
s.countIn()
s.sing(s.song.whole)
waitUntil(function() return #s.reports() > before end, 15, "the report")
local sent = s.reports()
expect(#sent == before + 1, "one report, not " .. #sent - before)
local score = tonumber(sent[#sent]:match('"score":"(%d+)"'))
expect(score and score >= 80, "the score of a song sung right: " .. sent[#sent])
expect(s.pointsShown() >= 120, "ten points a note: " .. text(s.points))
screenshot "sing-fruit-after-grand-staff.png"
