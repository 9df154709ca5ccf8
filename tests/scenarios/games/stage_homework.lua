-- options: --game 105
-- Stage homework (type 105, classic): the stage video plays, the child records a take over the accompaniment and
-- sings into it, sees it played back, finishes and hands it in. The server gets the score of the take and the
-- homework with the uploaded key; the stored upload is an MP4 of the take's length, with the camera's picture and
-- the child's tone.
local endings = require "steps.endings"
local looks = require "steps.looks"
local stage = "HomeWorkScene/HomeWorkContainer/ZqStageGameNew(Clone)"

step "the stage video plays, then the record button shows"
waitUntil(function() return visible(stage .. "/Widgets/play") end, 30, "the record button after the stage video")
expect(visible(stage .. "/Widgets/play/record"), "it offers to record")
expect(not visible(stage .. "/Widgets/ok"), "nothing to finish yet")
looks.check "stage_start"
screenshot "stage_start.png"

step "a take: a count-down, then the camera films while the child sings"
tap(stage .. "/Widgets/play")
waitUntil(function() return visible(stage .. "/Mask/userState") end, 8, "the performer label after the count-down")
local started = now()
expect(text(stage .. "/Mask/userState/Text"):find("小朋友正在表演", 1, true) ~= nil, "the child is performing")
play "440Hz:2"
expect(text(stage .. "/Widgets/time") ~= "00:00", "the clock counts: " .. text(stage .. "/Widgets/time"))
looks.check "stage_recording"
screenshot "stage_recording.png"
play "440Hz:2"
expect(visible(stage .. "/Widgets/play/stop"), "it offers to stop")
tap(stage .. "/Widgets/play")
local length = now() - started

step "the take is played back, then finished"
waitUntil(function() return visible(stage .. "/Widgets/ok") end, 30, "the take back from the camera")
expect(visible(stage .. "/Widgets/re"), "it can be taken again")
wait(1)
tap(stage .. "/Widgets/ok")
waitUntil(function() return visible(stage .. "/Result") end, 5, "the result")
expect(not visible(stage .. "/Result/btns/continue"), "no continue in homework")
expect(text(stage .. "/Result/btns/btn_Submit/label") == "提交", "homework is handed in")
expect(exists("HomeWorkScene/PlayCtrl") and not visible("HomeWorkScene/PlayCtrl"), "nothing is left to pause beside the result")
-- A take nothing judged earns no trophy: the panel shows the camera that filmed it.
expect(not visible(stage .. "/Result/card/trophy") and visible(stage .. "/Result/card/take"), "no trophy for the take")
looks.check "stage_result"
screenshot "stage_result.png"
waitUntil(function() return #requests("play_score/9105") == 1 end, 10, "the take's score")
local score = requests("play_score/9105")[1]
endings.check(105, "won")
expect(score:find('"key":"', 1, true) ~= nil, "kept until answered, under a key of its own: " .. score)
expect(score:find('\\"total_time\\":4', 1, true) ~= nil, "four whole seconds: " .. score)
expect(score:find('\\"user_banzou\\":0', 1, true) ~= nil, "without the accompaniment: " .. score)
expect(score:find('"home_work":"1"', 1, true) ~= nil, "as homework: " .. score)

step "handing it in uploads the take and registers its key"
tap(stage .. "/Result/btns/btn_Submit")
waitUntil(function() return #requests("job_submit") == 1 end, 30, "the homework")
local job = requests("job_submit")[1]
local key = job:match('"video_url":"([^"]+)"')
expect(key and key:sub(-4) == ".mp4", "an MP4's storage key: " .. job)
expect(job:find('"material_id":"9105"', 1, true) ~= nil, "for the material: " .. job)
waitUntil(function() return not exists(stage) or not visible(stage) end, 10, "leaving the homework")
expect(#requests("play_score/9105") == 1, "a successful hand-in reports without posting again")

step "the stored upload is the take"
local file = fetchFile(serverUrl("storage/" .. key), "take.mp4")
local facts
waitUntil(function() facts = videoFacts(file) return facts ~= nil end, 20, "the stored video")
expect(facts.videoCodec == "h264" and facts.soundCodec == "aac", "H.264 and AAC: " .. facts.videoCodec)
expect(math.abs(facts.seconds - length) <= 0.2, ("%.2f s stored for a %.2f s take"):format(facts.seconds, length))
expect(facts.width == 1280 and facts.height == 720, "the camera's size")
expect(facts.cardBars >= 6, "the camera's test card: " .. facts.cardBars .. " bars")
expect(math.abs(facts.toneHz - 440) < 15, ("the microphone's tone: %.1f Hz"):format(facts.toneHz))
