-- Blow the tune (type 96, a melodica material): the child plays "Two tigers" on the melodica into the microphone,
-- an octave above the written notes, and every bell is pressed by what was heard; the play is reported as passed.
local endings = require "steps.endings"
local bells = require "steps.bells"
local looks = require "steps.looks"

step "open the game; the count of three"
local game, start = bells.open("bells-96", "GWait_RhythmPressClockNew2", "bells-blow")

step "play every note on its beat"
bells.blow(start, "bells-blow")

step "the result card after the score"
waitUntil(function() return visible(game .. "PianoResultRankPanel/Card/Score") end, 15, "the result card")
looks.check "bells-blow-result"
screenshot "bells-blow-result.png"
local points = tonumber(text(game .. "scoreObj/scoreTxt")) or 0
expect(points >= 80, "most notes heard: " .. points)
endings.check(96, "won")
local sent = requests("play_score/9196")
expect(#sent == 1, "one score post, not " .. #sent)
expect(sent[1]:find('"pass_cut":"0"', 1, true), "passed: " .. sent[1])
