-- The device check before an exam, from the practice shelf: the network to the server is measured, the parent says
-- the camera shows the child, the microphone hears a tone, the parent hears the speaker; all pass and the check is
-- finished.
local function calls(name) return traced("call", name) end
local panel = "MainCanvas/PanelLayer/ExamEnvironmentTestPanel/Window"

step "the check opens and starts"
wait(4) -- the start-up advert has gone
openCard("practice", "exam-check")
waitUntil(function() return visible(panel .. "/begin") end, 10, "the start button")
screenshot "exam_start.png"
tap(panel .. "/begin")

step "the network is measured"
waitUntil(function() return visible(panel .. "/networkPanel/tip") end, 5, "the network step")
waitUntil(function() return text(panel .. "/networkPanel/tip") == "网络质量极好" end, 5, "the loopback server is near")
expect(visible(panel .. "/networkPanel/tipImg"), "the network's verdict")

step "the camera is answered"
waitUntil(function() return visible(panel .. "/cameraPanel/yes") end, 5, "the camera question")
expect(not visible(panel .. "/begin"), "the start button has gone")
tap(panel .. "/cameraPanel/yes")

step "the microphone hears a tone for six seconds"
waitUntil(function() return visible(panel .. "/micphonePanel/huatong") end, 5, "the microphone step")
expectText(panel .. "/micphonePanel/tip", "正在录音, 请对准麦克风讲话...")
play "440Hz:3"
screenshot "exam_listening.png"
waitUntil(function() return visible(panel .. "/micphonePanel/erji/yes") end, 8, "the speaker question")
expectText(panel .. "/micphonePanel/tip", "现在能否听见声音")
expect(soundsPlaying() > 0, "the speaker plays its tune")
tap(panel .. "/micphonePanel/erji/yes")

step "all passed: finished and remembered"
waitUntil(function() return visible(panel .. "/reSultPanel/checkOver") end, 5, "the result")
expectText(panel .. "/title", "恭喜您")
expect(not visible(panel .. "/reSultPanel/recheck"), "nothing to check again")
expect(not visible(panel .. "/micphoneSet") and not visible(panel .. "/cameraSet"), "no settings to open")
screenshot "exam_passed.png"
tap(panel .. "/reSultPanel/checkOver")
waitUntil(function() return not exists("MainCanvas/PanelLayer/ExamEnvironmentTestPanel") end, 5, "the panel closes")
expect(calls("AudioProcess.create") == calls("AudioProcess.free"), "the audio engine is freed")
