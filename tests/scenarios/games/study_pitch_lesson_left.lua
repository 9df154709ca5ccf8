-- options: --open LoadResourceScene?redirect=ROZEriruZuzidUvaviv&mode=play&lessonId=blocks-study-pitch
-- The study-pitch game (type 89) as a lesson's block, played to its end on the on-screen keys, every note right, and
-- left by the lesson's skip button rather than by the card's "下一关": the run was played to its end, so the lesson
-- records it all the same, once and as passed, and goes on with nothing over it.
local study = require "steps.study_pitch"
local player = "ROZEriruZuzidUvaviv/Player/"
local route = "students/play_score/8903"

step "the lesson opens on the game; every note right on the keys, to the game's own card"
waitUntil("GRhythm_StudyPitchGame(Clone)", 30, "the game in the lesson")
study.at(find("GRhythm_StudyPitchGame(Clone)").path:gsub("GRhythm_StudyPitchGame%(Clone%)$", ""))
study.waitForPlay()
study.playToOwnCard()
expect(#requests(route) == 0, "nothing recorded while the card waits")
screenshot "study-pitch-lesson-own-card.png"

step "the skip button leaves the card: the run is recorded once, as passed, and the lesson goes on"
local skip = find("PassButton").path
tap(skip)
waitUntil(function() return not visible("GRhythm_StudyPitchGame(Clone)") end, 5, "the game put away")
wait(2)
local sent = requests(route)
expect(#sent == 1, "leaving a finished run records it once, not " .. #sent .. " times")
expect((sent[1] or ""):find('"completed":"0"', 1, true) and (sent[1] or ""):find('"game_type":"89"', 1, true),
       "passed: " .. tostring(sent[1]))
for _, card in ipairs({ "LessonCompleteNewPanel2", "DialogPanel", "MedalDialogPanel", "GameOverPanel" }) do
  expect(not exists(card), "no " .. card .. " over the lesson")
end
for _, e in ipairs(trace("toast")) do expect(not e.text:find("请稍等", 1, true), "no toast asks the child to wait") end
screenshot "study-pitch-lesson-left.png"
expect(#trace("error") == 0, "no fault")
