-- The picture strip on its own from the practice shelf, played in time on a heard piano with every note short, as a
-- child taps a key and lets go: each picture is right, the last one too, and the run earns every point and five
-- stars.
local move = require("steps.move_picture").at("Canvas/MovePicturePlayGamePractice")
local tune = { "C4", "C4", "G4", "G4", "A4", "A4", "G4" }

step "every note short and right"
openCard("practice", "whole-song-strip")
waitUntil("Canvas/PlayToggle", 20, "the scene")
wait(1)
tap "Canvas/PlayToggle"
for i, note in ipairs(tune) do
  move.reach(i, 30)
  play(note .. ":0.2")
end
waitUntil(function() return visible(move.result) end, 20, "the result panel")
expect(move.shows(7, "right_") and not move.shows(7, "_error"), "the last picture stays right: " ..
       tostring(find(move.picture(7)).sprite))
expectText(move.result .. "/Score", "70")
local lit = find(move.result .. "/Stars/star5")
expect(lit and lit.sprite == "game_kit/art/star_on", "five stars for a run without a wrong note")
screenshot "move-picture-scene-short-notes.png"

step "the piano switch, the strip and the camera wait under the result, and come back for the next play"
local camera = "Canvas/MovePicturePlayGamePractice/CaptureButton"
expect(not visible(move.switch), "the piano switch hides with the keys while the result shows")
expect(not visible(move.beats) and not visible(camera), "the strip and the camera hide while the result shows")
tap(move.result .. "/Replay")
waitUntil(function() return visible(move.switch) and not visible(move.result) end, 10, "the piano switch back for the next play")
expect(visible(move.beats .. "/ccNode-1") and visible(camera), "the strip and the camera back for the next play")
