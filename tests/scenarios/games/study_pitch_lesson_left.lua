-- options: --open LoadResourceScene?redirect=ROZEriruZuzidUvaviv&mode=play&lessonId=blocks-study-pitch
-- The study-pitch game (type 89) as a lesson's block, played to its end on the on-screen keys, every note right. On
-- the game's own card the lesson's skip button steps aside, so that the card's buttons are the only ways on, and it
-- comes back with the next run; the card's "下一关" records the run once, as passed, and the lesson goes on. (Leaving
-- the card by the lesson's own way back records it too: study_pitch_lesson_home.)
local study = require "steps.study_pitch"
local route = "students/play_score/8903"
local skip = "ROZEriruZuzidUvaviv/Player/objectContentNode/BranchTimelineLayer/PassButton"

step "the lesson opens on the game; every note right on the keys, to the game's own card"
study.lessonToOwnCard(route)
expect(not visible(skip), "the card's own buttons are the way on: no skip button beside them")
screenshot "study-pitch-lesson-own-card.png"

step "again: the skip button is back for the new run; every note right once more, to the card"
tap(study.over .. "/Again")
waitUntil(function() return visible(skip) end, 5, "the skip button with the new run")
study.playToOwnCard()
expect(not visible(skip), "no skip button beside the second card either")

step "the card's way on: the run is recorded once, as passed, and the lesson goes on"
tap(study.over .. "/Next")
waitUntil(function() return not visible("GRhythm_StudyPitchGame(Clone)") end, 10, "the game put away")
wait(2)
local sent = requests(route)
expect(#sent == 1, "the run is recorded once, not " .. #sent .. " times")
expect((sent[1] or ""):find('"completed":"0"', 1, true), "as passed: " .. tostring(sent[1]))
expect(#trace("error") == 0, "no fault")
screenshot "study-pitch-lesson-left.png"
