-- options: --open LoadResourceScene?redirect=ROZEriruZuzidUvaviv&mode=play&lessonId=blocks-study-pitch
-- The study-pitch game (type 89) as a lesson's block, played to its end on the on-screen keys, every note right, and
-- left by the lesson's skip button rather than by the card's "下一关": the run was played to its end, so the lesson
-- records it all the same, once and as passed, and goes on with nothing over it.
local study = require "steps.study_pitch"
local route = "students/play_score/8903"

step "the lesson opens on the game; every note right on the keys, to the game's own card"
study.lessonToOwnCard(route)
screenshot "study-pitch-lesson-own-card.png"

step "the skip button leaves the card: the run is recorded once, as passed, and the lesson goes on"
tap(find("PassButton").path)
waitUntil(function() return not visible("GRhythm_StudyPitchGame(Clone)") end, 5, "the game put away")
wait(2)
study.leftOnceAsPassed(route, "the lesson")
screenshot "study-pitch-lesson-left.png"
