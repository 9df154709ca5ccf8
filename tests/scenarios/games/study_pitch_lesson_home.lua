-- options: --open LoadResourceScene?redirect=ROZEriruZuzidUvaviv&mode=play&lessonId=blocks-study-pitch
-- The study-pitch game (type 89) as a lesson's block, played to its end on the on-screen keys, every note right; on
-- the game's own card the child brings the lesson's buttons back (the eye), pauses and leaves the lesson by its way
-- back, answering the question that comes over the card: the run was played to its end, so the lesson records it
-- once, as passed, and the child is home with nothing over the home screen.
local study = require "steps.study_pitch"
local player = "ROZEriruZuzidUvaviv/Player/"
local route = "students/play_score/8903"

step "every note right on the keys, to the game's own card"
study.lessonToOwnCard(route)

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
study.leftOnceAsPassed(route, "the home screen")
