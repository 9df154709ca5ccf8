-- options: --open LoadResourceScene?redirect=ROZEriruZuzidUvaviv&mode=play&lessonId=blocks-study-pitch
-- The study-pitch game (type 89) as a lesson's block, played to its end on the on-screen keys, every note right; on
-- the game's own card the child brings the lesson's buttons back (the eye), pauses and leaves the lesson by its way
-- back: the run was played to its end, so the lesson records it once, as passed, and the child is home with nothing
-- over the home screen.
local study = require "steps.study_pitch"
local player = "ROZEriruZuzidUvaviv/Player/"
local route = "students/play_score/8903"

step "every note right on the keys, to the game's own card"
waitUntil("GRhythm_StudyPitchGame(Clone)", 30, "the game in the lesson")
study.at(find("GRhythm_StudyPitchGame(Clone)").path:gsub("GRhythm_StudyPitchGame%(Clone%)$", ""))
study.waitForPlay()
study.playToOwnCard()
expect(#requests(route) == 0, "nothing recorded while the card waits")

step "the lesson's way back from the card: the run is recorded once, as passed, and the child is home"
for _ = 1, 2 do
  if not visible(player .. "BaseGameCtrl/GamePause") then tap(study.game .. "/HiddenButton") wait(0.5) end
end
waitUntil(function() return visible(player .. "BaseGameCtrl/GamePause") end, 5, "the lesson's pause")
tap(player .. "BaseGameCtrl/GamePause")
waitUntil(function() return visible(player .. "controlContentNode/topNode/backButtonn") end, 5, "the lesson's bars")
tap(player .. "controlContentNode/topNode/backButtonn")
waitUntil(function() return visible("LeaveButton") end, 5, "the question before leaving")
tap "LeaveButton"
waitUntil(function() return __locate("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton")[1] ~= nil end, 15,
          "the home screen")
wait(2)
local sent = requests(route)
expect(#sent == 1, "leaving a finished run records it once, not " .. #sent .. " times")
expect((sent[1] or ""):find('"completed":"0"', 1, true), "passed: " .. tostring(sent[1]))
for _, card in ipairs({ "LessonCompleteNewPanel2", "DialogPanel", "MedalDialogPanel" }) do
  expect(not exists(card), "no " .. card .. " over the home screen")
end
for _, e in ipairs(trace("toast")) do expect(not e.text:find("请稍等", 1, true), "no toast asks the child to wait") end
expect(#trace("error") == 0, "no fault")
