-- A stage of four takes as homework: each window is chosen in turn (the first after the positioning panel); each
-- take counts down, films two seconds to music, plays back and is kept in the album; the four are joined into one
-- video, which is handed in. The server stores one upload: an MP4 as long as the four takes together.
local layer = "MoreVideoRecordScene/MoreVideoRecordLayer"
local windows = layer .. "/Center/FourVideo"
local complete = layer .. "/Center/CompleteRecord/Buttons"
local result = layer .. "/Center/Compoun/Buttons"

step "four windows wait, the first one current"
wait(4)
openCard("games", "stage-four")
waitUntil(function() return visible(windows .. "/Record1/RecordBtn") end, 20, "the first window")
for n = 2, 4 do expect(not visible(windows .. "/Record" .. n .. "/RecordBtn"), "window " .. n .. " waits") end
expect(visible(layer .. "/RecordPlan/Line/Point4"), "four plan points")
screenshot "four_start.png"

local started = {}
for n = 1, 4 do
  step("take " .. n)
  tap(windows .. "/Record" .. n .. "/RecordBtn")
  if n == 1 then
    waitUntil(function() return visible(layer .. "/Adjusting/NextBtn") end, 5, "the positioning panel")
    expect(visible(layer .. "/Adjusting/Mobile/HalfBoby"), "the half-body outline")
    screenshot "four_adjusting.png"
    tap(layer .. "/Adjusting/NextBtn")
  end
  waitUntil(function() return visible(layer .. "/countDown") end, 3, "the count-down")
  waitUntil(function() return not visible(layer .. "/countDown") end, 6, "the count-down's end")
  started[n] = now()
  play "440Hz:1"
  if n == 1 then screenshot "four_recording.png" end
  waitUntil(function() return visible(complete .. "/CompleteBtn") end, 10, "the take back from the camera")
  if n == 1 then screenshot "four_take.png" end
  tap(complete .. "/CompleteBtn")
  if n < 4 then
    waitUntil(function() return visible(windows .. "/Record" .. (n + 1) .. "/RecordBtn") end, 5, "the next window")
    expect(visible(windows .. "/Record" .. n .. "/DisplayUGUI/PlayObj"), "take " .. n .. " can be watched")
  end
end
expect(#requests("play_score/930") == 4, "each take's score")
for _, score in ipairs(requests("play_score/930")) do
  expect(score:find('"key":"', 1, true) ~= nil, "kept until answered, under a key of its own: " .. score)
end
expect(hostCalls("saveVideoToPhotoAlbum") == 4, "each take kept in the album")

step "the four takes joined"
waitUntil(function() return visible(result .. "/submitBtn") end, 30, "the joined video")
expect(hostCalls("compoundVideos") == 1, "one compose")
expectText(result .. "/submitBtn/Text (1)", "提交")
screenshot "four_result.png"
tap(result .. "/VideoPlayBtn")
wait(1.5)
screenshot "four_playing.png"

step "handed in: one upload of the joined video"
tap(result .. "/submitBtn")
waitUntil(function() return #requests("job_submit") == 1 end, 30, "the homework")
expect(#requests("product/create") == 1, "one upload")
local job = requests("job_submit")[1]
local key = job:match('"video_url":"([^"]+)"')
expect(key and key:sub(-4) == ".mp4", "an MP4's storage key: " .. job)
expect(job:find('"material_id":"9304"', 1, true) ~= nil, "for the stage's material: " .. job)
local file = fetchFile(serverUrl("storage/" .. key), "four.mp4")
local facts
waitUntil(function() facts = videoFacts(file) return facts ~= nil end, 20, "the stored video")
expect(facts.videoCodec == "h264" and facts.soundCodec == "aac", "H.264 and AAC")
expect(math.abs(facts.seconds - 8) <= 0.6, ("%.2f s stored for four takes of two seconds"):format(facts.seconds))
tap(result .. "/submitBtn")
waitUntil(function() return #toasts("你已经提交了作业") == 1 end, 3, "handed in already")
tap(result .. "/shareBtn")
waitUntil("ShareWXPanel", 5, "the share panel")
