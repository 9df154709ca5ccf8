-- options: --game 108
-- The body-rhythm show as homework, when the upload fails: the child pauses the take and goes on (one capture,
-- resumed), ends it early, taps hand in, and the host's upload fails. The child is told, nothing is handed in, the
-- take stays in the child's folder and the button offers the upload again; the second try goes through.
local endings = require "steps.endings"
local looks = require "steps.looks"
local body = require "steps.body_rhythm"
local show, complete, hostAsked = body.root, body.complete, body.hostAsked

step "a short take, paused once and ended by the child"
body.beginTake()
wait(2)
tap "HomeWorkScene/PlayCtrl"
wait(2)
expect(hostAsked("PauseCapture") == 1, "the pause pauses the capture")
expect(visible(show .. "/Mask"), "the show waits under its mask")
tap "HomeWorkScene/PlayCtrl"
wait(2)
expect(hostAsked("ResumeCapture") == 1 and hostAsked("StartCapture") == 1, "the same capture goes on")
expect(not visible(show .. "/ResultBg"), "still filming")
tap(show .. "/LeftButtons/Complete")
waitUntil(function() return visible(show .. "/ResultBg") end, 5, "the result")
waitUntil(function() return find(show .. "/ResultBg/Result/PreviewObj/Display").picture end, 20, "the take's picture")
endings.check(108, "lost")

step "the upload fails: the child is told and nothing is handed in"
serverFault("/storage/upload", "fail", 1)
tap(complete)
waitUntil(function() return #toasts("上传失败") == 1 end, 30, "the child is told")
wait(3)
expect(#requests("job_submit") == 0, "nothing handed in without an upload")
local takes = 0
for _, f in ipairs(dataFiles("VideoRecord")) do if f:sub(-4) == ".mp4" then takes = takes + 1 end end
expect(takes == 1, "the take is kept: " .. takes)
expect(serverHits("/v3/app/app_up_log") == 2, "the statistics: the homework opened, the failed upload")
expect(visible(complete), "the upload is offered again")
expect(not visible("UploadingProgress(Clone)") , "the upload panel went away")
expect(visible(show), "the homework stays")
looks.check "body-rhythm-upload-failed"
screenshot "body-rhythm-upload-failed.png"

step "the second try hands it in"
tap(complete)
waitUntil(function() return #requests("job_submit") == 1 end, 30, "the homework")
waitUntil(function() return not exists(show) or not visible(show) end, 10, "leaving the homework")
expect(#requests("play_score/9108") == 1, "the play was posted once")
