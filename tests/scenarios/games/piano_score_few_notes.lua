-- The grand-staff play-along scene from the practice shelf, played only at its start: the child plays the first two
-- notes in time and then stops. The card shows what those two earned, stars as the rows grade them, and throws no
-- confetti: a run with most of its notes missed is not celebrated.
local playAlong = require "steps.play_along"
local looks = require "steps.looks"
local game = "Canvas/PianoGameForMusicScore"

step "the scene opens from its card; the child plays two notes and stops"
openCard("practice", "piano-score")
waitUntil(function() return exists(game .. "/MaskPanel") end, 20, "the scene")
waitUntil(function() return not visible(game .. "/MaskPanel") end, 15, "the score to start")
playAlong.playHeard(game, { "C4", "C4" }, 0.6)
waitUntil(function() return visible(game .. "/GameOverPanel") end, 120, "the end panel")
wait(1)
looks.check "piano_score_few_notes_end"
screenshot "piano_score_few_notes_end.png"

step "a number and stars for the two notes, no confetti"
local total = tonumber(find(game .. "/GameOverPanel/ScoreCard/TotalScore").text)
expect(total and total > 0 and total < 50, "a small total for two notes of fourteen: " .. tostring(total))
expect(find(game .. "/GameOverPanel/StarPanel/Total/star1").sprite:find("_on", 1, true) ~= nil,
       "the stars the rows give for what was played")
expect(exists(game .. "/GameOverPanel/Confetti") and not visible(game .. "/GameOverPanel/Confetti"),
       "no confetti for a run mostly missed")
