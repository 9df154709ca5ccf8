-- options: --edition main --open LoadResourceScene?redirect=DrumDjembePracticeScene&scoreId=djembe-tigers&practiceId=42&lessonId=drum-class&show_type=3
-- The djembe scene while the account signs in on another phone: the once-a-minute sign-in check finds it during a
-- run and pauses it as its play control would, before its dialog shows.
local djembe = require "steps.djembe"
local page = "Canvas/DrumDjembePractice"
local practice = page .. "/DrumStavePractice"
local content = djembe.layer(practice) .. "/scrollViewNode/contentNode"

step "the score plays as the minute's check comes near"
waitUntil(page .. "/Controls/PlayButton", 20, "the scene")
signInElsewhere("10001")
waitUntil(function() return now() > 50 end, 60, "the minute's check to come near")
tap(page .. "/Controls/PlayButton")
waitUntil(function() return visible(page .. "/Controls/PlayButton/Pause") end, 2, "the run to start")

step "the check finds the other sign-in and the score stops mid-run"
waitUntil(function() return visible(page .. "/Controls/PlayButton/Play") end, 20, "the score to stop")
local at = find(content).rect[1]
wait(2)
expect(find(content).rect[1] == at, "the score stands still")
expect(not visible(practice .. "/Countdown"), "no count-down")
expect(not exists("NewResultRankPanel"), "stopped, not at its end")
screenshot "djembe_scene_signin.png"
