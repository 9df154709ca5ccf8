-- The picture strip in a lesson, filmed: after three notes the child switches the camera on; the lesson holds the
-- practice as its pause button does, and once the child plays on the piece starts again under the camera. Every
-- note of the new run is waited at, heard and counted, the last one too; the lesson posts the practice's points
-- once, and the run leaves one take.
local looks = require "steps.looks"
local player = "ROZEriruZuzidUvaviv/Player/"
local tune = { "C4", "C4", "G4", "G4", "A4", "A4", "G4" }

step "open the lesson from the lessons shelf"
local move = require("steps.move_picture").openLesson(player)

step "three notes, then the camera"
move.follow(tune, 1, 3)
local ctrl = player .. "BaseGameCtrl/"
tap(move.game .. "/CaptureButton")
waitUntil(function() return visible(move.game .. "/videoRecordDispalyNode") end, 5, "the camera's picture")
waitUntil(function() return visible(ctrl .. "GamePlay") end, 5, "the lesson holds the practice")
wait(1)
looks.check "move-picture-lesson-camera"
screenshot "move-picture-lesson-camera.png"
tap(ctrl .. "GamePlay")
wait(4) -- its count-down

step "the piece again under the camera: every note counts"
move.points(0, 3)
move.follow(tune, 1, 4)
looks.check "move-picture-lesson-filmed-mid"
screenshot "move-picture-lesson-filmed-mid.png"
move.follow(tune, 5, 7)

step "one post, one take, the lesson completed"
waitUntil(function() return #requests("students/complete_lesson/walk-with-pictures") == 1 end, 20, "the lesson completed")
local posts = requests("students/play_score/212")
expect(#posts == 1, "one post of the practice's result, not " .. #posts)
expect(posts[1]:find('"score":"70"', 1, true), "the practice's points: " .. posts[1])
-- A take under way has a partial name ("NAME.mp4.tmp-...") and takes its own once its writer has finished it.
local takes = 0
for _, f in ipairs(dataFiles("VideoRecord")) do
  if f:sub(-4) == ".mp4" or f:find("%.mp4%.tmp%-") then takes = takes + 1 end
end
expect(takes == 1, "one take of the run, not " .. takes)
wait(1)
looks.check "move-picture-lesson-filmed-result"
screenshot "move-picture-lesson-filmed-result.png"
