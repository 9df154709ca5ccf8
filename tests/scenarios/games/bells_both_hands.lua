-- Ring the bells (type 91): a child who presses all eight bells at once on every beat rings the right one each time
-- among seven wrong ones. Each wrong bell loses the beat it was pressed on: the score stays 0, every note shows
-- grey in the review, and the play is reported as not passed with 0 points.
local bells = require "steps.bells"
local looks = require "steps.looks"

step "open the game; the count of three"
local game, start = bells.open("bells-91", "GWait_RhythmPressClockNew2", "bells-91-both-hands")

step "all the bells at once on every beat"
bells.pressAll(game, start)
expectText(game .. "scoreObj/scoreTxt", "0")

step "the result card after the score"
waitUntil(function() return visible(game .. "PianoResultRankPanel/Card/Score") end, 20, "the result card")
looks.check "bells-91-both-hands-result"
screenshot "bells-91-both-hands-result.png"
expect(text(game .. "PianoResultRankPanel/Card/Score"):find("0", 1, true) == 1,
       "0 points: " .. text(game .. "PianoResultRankPanel/Card/Score"))
local sent = requests("play_score/9191")
expect(#sent == 1, "one score post, not " .. #sent)
expect(sent[1]:find('"score":"0"', 1, true) and sent[1]:find('"pass_cut":"1"', 1, true), "not passed with 0: " .. sent[1])
