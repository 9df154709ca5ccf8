-- The grand-staff play-along scene from the practice shelf, not played: the score goes by while the child stays
-- silent, and the end panel shows 0 with no star and no confetti.
local looks = require "steps.looks"
local game = "Canvas/PianoGameForMusicScore"

step "the scene opens from its card, and the score goes by unplayed"
openCard("practice", "piano-score")
waitUntil(function() return exists(game .. "/MaskPanel") end, 20, "the scene")
waitUntil(function() return not visible(game .. "/MaskPanel") end, 15, "the score to start")
waitUntil(function() return visible(game .. "/GameOverPanel") end, 120, "the end panel")
wait(1)
looks.check "piano_score_unplayed_end"
screenshot "piano_score_unplayed_end.png"

step "nothing played: 0, no star, and nothing thrown in celebration"
expectText(game .. "/GameOverPanel/ScoreCard/TotalScore", "0")
for _, row in ipairs({ "Rhythm", "Pitch", "Completion", "Total" }) do
  expect(find(game .. "/GameOverPanel/StarPanel/" .. row .. "/star1").sprite:find("_on", 1, true) == nil,
         "no star for " .. row)
end
expect(exists(game .. "/GameOverPanel/Confetti") and not visible(game .. "/GameOverPanel/Confetti"),
       "no confetti for a score of 0")
