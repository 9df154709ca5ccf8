-- The device check offline and in silence: the network step finds no connection and the check goes on; the
-- microphone hears nothing and fails, the speaker is answered "no" and fails too; the result gives advice for both,
-- and offers the microphone's setting and a new check.
local function calls(name) return traced("call", name) end
local panel = "MainCanvas/PanelLayer/ExamEnvironmentTestPanel/Window"
local result = panel .. "/reSultPanel"

step "no network, camera yes, then six seconds of silence"
wait(4)
openCard("practice", "exam-check")
waitUntil(function() return visible(panel .. "/begin") end, 10, "the start button")
hostNetwork(false)
tap(panel .. "/begin")
waitUntil(function() return visible(panel .. "/networkPanel/tip") end, 5, "the network step")
waitUntil(function() return text(panel .. "/networkPanel/tip") == "⽹网络连接已断开，完全⽆无法沟通" end, 5,
          "no network")
hostNetwork(true)
waitUntil(function() return visible(panel .. "/cameraPanel/yes") end, 5, "the camera question, the check going on")
tap(panel .. "/cameraPanel/yes")
waitUntil(function() return visible(panel .. "/micphonePanel/erji/no") end, 10, "the speaker question")
tap(panel .. "/micphonePanel/erji/no")

step "the microphone and the speaker failed"
waitUntil(function() return visible(result .. "/recheck") end, 5, "the advice")
expectText(panel .. "/title", "亲爱的家长")
expectText(result .. "/camera/result", "通过")
expectText(result .. "/micphone/result", "未通过")
expectText(result .. "/speaker/result", "未通过")
expect(visible(result .. "/micphone/tip") and not visible(result .. "/camera/tip"), "advice only where it failed")
waitUntil(function() return visible(panel .. "/micphoneSet") end, 3, "the microphone's setting")
expect(not visible(panel .. "/cameraSet"), "the camera needs no setting")
expect(not visible(result .. "/checkOver"), "a failed check cannot be finished")
screenshot "exam_failed.png"

step "checked again, then left"
tap(result .. "/recheck")
waitUntil(function() return visible(panel .. "/cameraPanel/yes") end, 5, "the camera question again")
tap(panel .. "/back")
waitUntil(function() return not exists("MainCanvas/PanelLayer/ExamEnvironmentTestPanel") end, 5, "the panel closes")
expect(calls("AudioProcess.create") == calls("AudioProcess.free"), "the audio engine is freed")
