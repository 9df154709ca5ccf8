-- The picture strip on its own from the practice shelf, started and left to run while the child plays nothing: its
-- result panel lights no star on any row and shows no points, and stands alone: neither the strip's pictures nor
-- the camera show beside it.
local move = require("steps.move_picture").at("Canvas/MovePicturePlayGamePractice")
local endings = require "steps.endings"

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
local beside = endings.shownBeside(move.result, move.result)
expect(#beside == 0, "nothing of the run beside the result panel: " .. table.concat(beside, ", "))
screenshot "move-picture-scene-silent.png"

step "a filmed run ends its filming at the result"
local camera = "Canvas/MovePicturePlayGamePractice/CaptureButton"
tap(move.result .. "/Replay")
waitUntil(function() return visible(camera) and not visible(move.result) end, 10, "the camera back for the next play")
tap(camera)
waitUntil("Canvas/MovePicturePlayGamePractice/videoRecordDispalyNode", 10, "the camera's preview")
tap "Canvas/PlayToggle"
waitUntil(function() return visible(move.result) end, 40, "the result panel")
wait(1)
beside = endings.shownBeside(move.result, move.result)
expect(#beside == 0, "nothing of the filmed run beside the result panel: " .. table.concat(beside, ", "))
