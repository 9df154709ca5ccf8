-- The tablature practice's controls, as a child taps them: the mode panel shows what a graded take must reach, a goal
-- of two takes at B is set in its dialog, and its start button plays; the more panel's list of tracks shows the bass
-- and the switch brings the tune back; the listener dialog makes the score play itself, then the child again; the
-- camera lays its picture across the top over a stave in the bottom half, and the layout button puts the stave back
-- across the screen. Every step is told to the analytics.
local s = "StavePractice"
local page = s .. "/pageParent/StavePracticeLayer(Clone)"
local bar = page .. "/controlContentNode/topContentNode/buttons/"
local modes = page .. "/settingContentNode/modeSettingPanel"
local more = page .. "/settingContentNode/moreSettingPanel"

local function analytics(event)
  for _, c in ipairs(trace("call")) do
    if c.name == "analytics.event" and c.text == event then return true end
  end
  return false
end

step "open the tab practice and pass the guide"
openCard("practice", "stave")
waitUntil(s .. "/guide/guideButton", 15, "the guide")
for _ = 1, 4 do
  tap(s .. "/guide/guideButton")
  wait(0.3)
end
expect(analytics("stave-100"), "the page's start is told")
local pages = 0
for _, c in ipairs(trace("call")) do if c.name == "analytics.pageBegin" and c.text == "四线谱页" then pages = pages + 1 end end
expect(pages == 1, "the page's name is told once")

step "the mode panel tells what a graded take must reach"
tap(bar .. "modeChangeButton")
waitUntil(modes .. "/passTipsPanel", 5, "the pass tips")
expectText(modes .. "/passTipsPanel/tipsText", "弹完一遍，看看能得几级！")
expect(visible(bar .. "modeChangeButton/selected"), "the mode button looks pressed")
expect(visible(modes .. "/row/scoreButton/selected"), "score is the mode in use")
expect(analytics("stave-102"), "the mode button is told")
screenshot "stave-controls-modes.png"

step "a goal: two takes at B"
tap(modes .. "/passTipsPanel/goalButton")
local dialog = page .. "/practiceSetting/DialogContainer"
waitUntil(dialog, 5, "the goal dialog")
expectText(dialog .. "/Stepper0/InputField/text", "1")
expectText(dialog .. "/Stepper1/InputField/text", "E")
tap(dialog .. "/Stepper0/IncreaseBtn")
for _ = 1, 4 do tap(dialog .. "/Stepper1/IncreaseBtn") end
expectText(dialog .. "/Stepper0/InputField/text", "2")
expectText(dialog .. "/Stepper1/InputField/text", "B")
screenshot "stave-controls-goal.png"
tap(dialog .. "/ConfirmImg")
frames(3)
expect(not visible(dialog), "the dialog closes")
expectText(modes .. "/passTipsPanel/tipsText", "通关条件需2次达到B级，已完成0/2次")

step "the pass tips' start button plays"
tap(modes .. "/passTipsPanel/okButton")
frames(3)
expect(not visible(modes), "the panel goes")
expect(not visible(page .. "/controlContentNode"), "the bar goes while the score runs")
wait(1)
tap(page .. "/playButton")
frames(3)
expect(visible(page .. "/controlContentNode"), "a pause brings the bar back")
tap(bar .. "rePlayButton")
expect(analytics("stave-101"), "again is told")

step "the list of tracks"
tap(bar .. "moreButton")
waitUntil(more .. "/playTrackText", 5, "the more panel")
expectText(more .. "/playTrackText/label", "1-Guitar")
expect(visible(more .. "/playTrackButton/leftImage"), "the switch shows the first track")
tap(more .. "/playTrackText")
frames(3)
screenshot "stave-controls-tracks.png"
tap "Item 1: 2-Bass"
frames(3)
expectText(more .. "/playTrackText/label", "2-Bass")
expect(not visible(more .. "/trackListDown"), "the list closes after a choice")
tap(bar .. "moreButton")
wait(0.3)
screenshot "stave-controls-bass.png"
tap(bar .. "moreButton")
tap(more .. "/playTrackButton")
frames(3)
expectText(more .. "/playTrackText/label", "2-Bass")
expect(visible(more .. "/playTrackButton/rightImage"), "the switch shows the second track")
tap(more .. "/playTrackButton")
frames(3)
expectText(more .. "/playTrackText/label", "1-Guitar")
expect(analytics("stave-104"), "the more button is told")

step "who plays: the teacher, then the child"
tap(more .. "/listenerButton")
local who = page .. "/recognizeSetting/DialogContainer"
waitUntil(who, 5, "the listener dialog")
screenshot "stave-controls-listener.png"
tap(who .. "/ItemTeacher")
wait(1.3)
expect(not visible(who), "the dialog goes a moment after the choice")
expect(not visible(page .. "/scoreContentNode"), "listening scores nothing")
tap(bar .. "moreButton")
tap(more .. "/listenerButton")
waitUntil(who, 5, "the listener dialog again")
tap(who .. "/ItemStudent")
wait(1.3)
tap(bar .. "cycleButton")
waitUntil(page .. "/settingContentNode/cycleSettingPanel", 5, "the loop panel opens in practice mode")
tap(bar .. "cycleButton")
expect(analytics("stave-103"), "the loop button is told")

step "the camera takes the top, the layout button gives the stave the screen back"
tap(bar .. "videoRecordButton")
waitUntil(page .. "/videoRecordDispalyNode", 5, "the camera's window")
expect(visible(page .. "/videoRecordDisplayBg"), "without a teacher's video the camera's picture takes the top")
expect(visible(bar .. "videoRecordButton/selected"), "the camera button looks pressed")
screenshot "stave-controls-camera.png"
tap(bar .. "expandButton")
frames(3)
expect(not visible(page .. "/videoRecordDisplayBg"), "the small layout")
expect(visible(page .. "/videoRecordDispalyNode"), "the camera's window stays")
screenshot "stave-controls-small.png"
tap(bar .. "videoRecordButton")
frames(3)
expect(not visible(page .. "/videoRecordDispalyNode"), "the camera is off")
expect(not visible(bar .. "videoRecordButton/selected"), "and its button no longer looks pressed")

step "a mode other than score turns a camera the child switched on off"
tap(bar .. "videoRecordButton")
waitUntil(page .. "/videoRecordDispalyNode", 5, "the camera's window")
tap(bar .. "modeChangeButton")
waitUntil(modes .. "/row/listenButton", 5, "the mode panel")
tap(modes .. "/row/listenButton")
frames(3)
expect(not visible(page .. "/videoRecordDispalyNode"), "listening films nothing")
expect(not visible(modes), "the panel closed")
