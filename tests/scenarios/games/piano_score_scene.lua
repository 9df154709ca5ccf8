-- also: --edition main
-- The grand-staff play-along scene from the practice shelf (theme of materialType 5): pictures count down, then
-- the panel; the child follows the score on a real piano, in time with every note, and the end panel shows 100 with
-- five stars in every row.
local playAlong = require "steps.play_along"
local looks = require "steps.looks"
local game = "Canvas/PianoGameForMusicScore"
local tune = { "C4", "C4", "G4", "G4", "A3", "A3", "G3:1.2", "F4", "F4", "E4", "E4", "D3", "D3", "C3:1.2" }

step "the scene opens from its card and counts down"
openCard("practice", "piano-score")
waitUntil(function() return exists(game .. "/MaskPanel") end, 20, "the scene")
wait(1)
looks.check "piano_score_start"
screenshot "piano_score_start.png"
expect(visible(game .. "/BackButton"), "the scene can be left")

step "the child follows the score in time"
waitUntil(function() return not visible(game .. "/MaskPanel") end, 15, "the score to start")
playAlong.playHeard(game, { "C4", "C4", "G4", "G4", "A3", "A3", "G3:1.2" }, 0.6)
-- Both staves stand inside the stand, also where the screen turned to landscape as the scene opened.
local view = game .. "/Board/StaveBackGround/StaveLayer/MnLayerMask/mnLayer"
local shown = find(view).rect
for _, part in ipairs({ "track-0", "track-1" }) do
  local bottom = find(view .. "/content/" .. part).rect[2]
  expect(bottom >= shown[2] and bottom + 4 * 20 <= shown[2] + shown[4], part .. " shows in the stand: " .. bottom)
end
looks.check "piano_score_mid"
screenshot "piano_score_mid.png"
playAlong.playHeard(game, { "F4", "F4", "E4", "E4", "D3", "D3", "C3:1.2" }, 0.6)

step "a perfect run: 100 and five stars in every row"
waitUntil(function() return visible(game .. "/GameOverPanel") end, 10, "the end panel")
wait(1)
looks.check "piano_score_end"
screenshot "piano_score_end.png"
expectText(game .. "/GameOverPanel/ScoreCard/TotalScore", "100")
for _, row in ipairs({ "Rhythm", "Pitch", "Completion" }) do
  expect(find(game .. "/GameOverPanel/StarPanel/" .. row .. "/star5").sprite:find("star_on", 1, true) ~= nil,
         "five stars for " .. row)
end
expect(find(game .. "/GameOverPanel/StarPanel/Total/star5").sprite:find("big_star_on", 1, true) ~= nil, "five in all")
expect(visible(game .. "/GameOverPanel/Confetti"), "confetti for a perfect run")

step "the run's recording is shared"
tap(game .. "/GameOverPanel/ShareButton")
waitUntil(function() return exists("ShareWXPanel") end, 15, "the share panel")
wait(0.5)
looks.check "piano_score_share"
screenshot "piano_score_share.png"
