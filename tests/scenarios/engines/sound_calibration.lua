-- Sound calibration from the home screen: the page asks for a loud enough volume and no headset, follows both, then
-- plays its test sound, hears it back through the microphone and closes once the delay is known.
local page = "MainCanvas/PanelLayer/TestAudioDelayPanel/Card/"

step "the calibration page opens from the home screen"
local grownUps = require "steps.grown_ups"
grownUps.tap("CalibrationButton")
waitUntil(function() return visible(page .. "StartButton") end, 5, "the start button")
expectText(page .. "Content", "为了提高您的使用体验，使用该功能前需要进行声音校准")
screenshot "calibration-ready.png"

step "a quiet volume hides the button until it is turned up"
hostVolume(10)
waitUntil(function() return not visible(page .. "StartButton") end, 2, "the button hidden")
expectText(page .. "Content", "音量太小，请先把媒体音量调大一些")
screenshot "calibration-quiet.png"

step "a headset plugged in while quiet, then out again, still asks for volume"
hostHeadset(true)
frames(2)
expectText(page .. "Content", "请先取下耳机以便校准声音,您可以在校准完成后重新连接耳机。")
hostHeadset(false)
frames(2)
expectText(page .. "Content", "音量太小，请先把媒体音量调大一些")
expect(not visible(page .. "StartButton"), "the button stays hidden")

step "turning it up shows the button again"
hostVolume(11)
waitUntil(function() return visible(page .. "StartButton") end, 2, "the button back")
expectText(page .. "Content", "为了提高您的使用体验，使用该功能前需要进行声音校准")

step "calibrating: the waves move, a headset changes nothing"
tap(page .. "StartButton")
expectText(page .. "Content", "正在校准,请稍等片刻...")
hostHeadset(true)
frames(2)
expectText(page .. "Content", "正在校准,请稍等片刻...")
hostHeadset(false)
wait(0.3)
screenshot "calibration-listening.png"

step "the microphone hears the test sound and the delay is kept"
hearFile("audio3.mp3")
waitUntil(function() return text(page .. "Content") == "声音已校准" end, 8, "the result")
expect(#trace("message") > 0, "the host reported the delay")
wait(0.5)
screenshot "calibration-done.png"
waitUntil(function() return not exists("MainCanvas/PanelLayer/TestAudioDelayPanel") end, 3, "the page closed")
expect(visible("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton"), "home is there again")

step "the back button leaves at once"
grownUps.tap("CalibrationButton")
waitUntil(function() return visible(page .. "BackButton") end, 5, "the page again")
tap(page .. "BackButton")
waitUntil(function() return not exists("MainCanvas/PanelLayer/TestAudioDelayPanel") end, 3, "the page closed")
