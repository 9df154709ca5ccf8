-- The picture strip on its own from the practice shelf, started and left to run while the child plays nothing: its
-- result panel lights no star on any row and shows no points.
local move = require("steps.move_picture").at("Canvas/MovePicturePlayGamePractice")

step "a run with nothing played"
openCard("practice", "whole-song-strip")
waitUntil("Canvas/PlayToggle", 20, "the scene")
wait(1)
tap "Canvas/PlayToggle"
waitUntil(function() return visible(move.result) end, 40, "the result panel")
wait(1)
expectText(move.result .. "/Score", "0")
for _, row in ipairs({ "Stars", "RhythmStars", "PitchStars", "CompleteStars" }) do
  local first = find(move.result .. "/" .. row .. "/star1")
  expect(first and first.sprite ~= "game_kit/art/star_on", row .. ": no star for nothing played")
end
screenshot "move-picture-scene-silent.png"
