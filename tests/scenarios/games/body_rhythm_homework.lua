-- options: --game 108
-- also: --edition main
-- The body-rhythm show as homework (type 108): the demonstration plays on the television, the child taps begin, the
-- count-down runs and the camera films ten seconds while the demonstration plays again. The take ends by itself,
-- reaches the server as the play's score (mode 7), comes back in the preview, and is handed in: the upload token, the
-- host's upload of the file, the homework with its key, then the homework leaves (mode 5).
local endings = require "steps.endings"
local looks = require "steps.looks"
local body = require "steps.body_rhythm"
local show, hostAsked = body.root, body.hostAsked

step "the demonstration plays under the tip"
waitUntil(function() return visible(body.begin) end, 30, "the begin button")
waitUntil(function() return find(show .. "/DemoVideo/ParentObj/Display").picture end, 10, "the demonstration's picture")
wait(2)
expect(not visible(show .. "/LeftButtons/Record"), "the record button stays hidden")
expect(not visible(show .. "/ResultBg"), "no result yet")
looks.check "body-rhythm-start"
screenshot "body-rhythm-start.png"

step "begin: a count-down, then ten seconds filmed"
tap(body.begin)
expect(not visible(show .. "/RecordTipPanel"), "the tip went")
expect(visible(show .. "/LeftButtons/Complete"), "the take can be ended early")
expect(hostAsked("StartCapture") == 0, "nothing filmed during the count-down")
waitUntil(function() return hostAsked("StartCapture") == 1 end, 5, "the camera films after the count-down")
local started = now()
wait(4)
looks.check "body-rhythm-filming"
screenshot "body-rhythm-filming.png"
expect(not visible(show .. "/ResultBg"), "still filming after four seconds")
waitUntil(function() return visible(show .. "/ResultBg") end, 10, "the result once the take is long enough")
local length = now() - started
expect(math.abs(length - 10) < 0.2, ("the take lasted its ten seconds: %.2f"):format(length))
expect(hostAsked("EndCapture") == 1, "the take ended by itself")

step "the take's score reaches the server, and the take comes back in the preview"
waitUntil(function() return #requests("play_score/9108") == 1 end, 10, "the play's score")
local score = requests("play_score/9108")[1]
for _, field in ipairs({ '"score":"0"', '"completed":"0"', '"pass_cut":"0"', '"home_work":"1"', '"result_data":""' }) do
  expect(score:find(field, 1, true) ~= nil, field .. " in " .. score)
end
waitUntil(function() return find(show .. "/ResultBg/Result/PreviewObj/Display").picture end, 20, "the take's picture")
expect(visible(show .. "/ResultBg/Share"), "the take can be shared")
expectText(show .. "/ResultBg/Result/Buttons/Complete/Text", "提交")
wait(1)
looks.check "body-rhythm-result"
screenshot "body-rhythm-result.png"

step "handing it in: token, upload, the homework with the key, and the homework leaves"
expect(#requests("job_submit") == 0, "nothing handed in before the tap")
tap(body.complete)
waitUntil(function() return #requests("job_submit") == 1 end, 30, "the homework")
local job = requests("job_submit")[1]
local key = job:match('"video_url":"([^"]+)"')
expect(key and key:sub(-4) == ".mp4", "an MP4's storage key: " .. job)
expect(job:find('"material_id":"9108"', 1, true) ~= nil, "for the material: " .. job)
waitUntil(function() return serverHits("/v3/app/app_up_log") == 3 end, 10,
          "the statistics: the homework opened, the upload, the hand-in's answer")
waitUntil(function() return not exists(show) or not visible(show) end, 10, "leaving the homework")
endings.check(108, "won")

step "the stored upload is the ten-second take"
local file = fetchFile(serverUrl("storage/" .. key), "take.mp4")
local facts
waitUntil(function() facts = videoFacts(file) return facts ~= nil end, 20, "the stored video")
expect(math.abs(facts.seconds - 10) <= 0.3, ("%.2f s stored"):format(facts.seconds))
expect(facts.width == 1280 and facts.height == 720, "the camera's size")
