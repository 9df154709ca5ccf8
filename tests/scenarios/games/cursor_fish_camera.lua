-- options: --game 47
-- The cursor fish filmed: the camera button starts the camera and its small picture, the take is written from the
-- end of the count-down, a pause and a resume go on in the same file, and the finished run leaves one video.
local looks = require "steps.looks"
local fish = require "steps.cursor_fish"

step "the camera is switched on; the run starts again with its picture"
waitUntil("CourseFishGame", 20, "the cursor fish")
local capture = find("CaptureButton").path
wait(1)
tap(capture)
waitUntil(function() return visible("videoRecordDispalyNode") end, 5, "the camera's picture")
-- The small picture's frame keeps clear of the screen's top edge, not touching it.
local frame = find(find("videoRecordDispalyNode").path .. "/frame").rect
local gap = screenSize()[2] - (frame[2] + frame[4])
expect(gap >= 12, ("the camera's picture keeps %.0f from the screen's top edge"):format(gap))
-- And clear of the back button beside it, so that neither seems to lie on the other.
local back = find("GameShowScene/Back").rect
local beside = frame[1] - (back[1] + back[3])
expect(beside >= 24, ("the camera's picture keeps %.0f from the back button"):format(beside))
-- The camera button holds the game as it starts the camera; the child plays on.
waitUntil(function() return visible("GameShowScene/Paused/Resume") end, 5, "the game held")
tap "GameShowScene/Paused/Resume"
local strip = fish.strip()
fish.strumAlong(strip, { "C", "C" })
looks.check "cursor_fish_camera"
screenshot "cursor_fish_camera.png"
step "a pause and a resume keep the same take"
tap "GameShowScene/PlayCtrl"
waitUntil(function() return visible("GameShowScene/Paused/Resume") end, 5, "the pause")
wait(2)
tap "GameShowScene/Paused/Resume"
fish.strumAlong(strip, { "C", "C", "F", "F", "C", "F", "F", "C", "C", "G", "G", "C" })

step "the finished run leaves one video"
waitUntil(function() return exists("NewResultRankPanel") and visible("NewResultRankPanel") end, 20, "the result")
local videos = 0
for _, f in ipairs(dataFiles("VideoRecord")) do if f:sub(-4) == ".mp4" then videos = videos + 1 end end
expect(videos == 1, "one take, not " .. videos)
wait(2)
looks.check "cursor_fish_camera_result"
screenshot "cursor_fish_camera_result.png"