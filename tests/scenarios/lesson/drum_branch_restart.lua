-- options: --open LoadResourceScene?redirect=ZEZErizuz&mode=play&lessonId=drum-branch
-- The drum branch of a lesson has no play control of its own: its restart button, tapped while the score plays,
-- counts down and plays the score anew. A run that does not pass the branch ends on a card that offers a new run
-- and a close, which leaves the branch for the lesson and its own way back.
local strokes = require "steps.strokes"
local player = "ZEZErizuz/Player/"
local practice = player .. "objectContentNode/BranchTimelineLayer/contentNode/DrumGamePractice(Clone)"
local panel = practice .. "/DrumGamePanel"
local countdown = panel .. "/ShowTimeBG(Clone)"

step "the branch counts down and plays"
strokes.pastGuide(player)
waitUntil(countdown, 25, "the count-down of the drum branch")
waitUntil(function() return not visible(countdown) end, 10, "the run after the count-down")
wait(2)

step "the restart button counts down and plays anew"
tap(panel .. "/ButtonParent/Restart")
waitUntil(countdown, 2, "a new count-down")
expectText(countdown .. "/ShowTime", "3")
waitUntil(function() return not visible(countdown) end, 10, "the new run after its count-down")

step "the run, not passed, ends on the card with a new run and a close"
local before = #requests("students/play_score/30")
strokes.lessonPost("students/play_score/30", before, 60)
local card = find("NewResultRankPanel").path .. "/Card"
expect(visible(card .. "/AgainButton"), "a new run")
tap(card .. "/CloseButton")

step "the close leaves the branch for the lesson, with its own way back"
waitUntil(player .. "controlContentNode/topNode/backButtonn", 5, "the lesson's way back")
screenshot "drum-branch-closed.png"
expect(#trace("error") == 0, "no fault")
