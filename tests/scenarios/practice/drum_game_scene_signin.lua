-- options: --edition main --open LoadResourceScene?redirect=DrumGameScene&scoreId=drum-tigers&practiceId=41&lessonId=drum-class
-- The drum scene while the account signs in on another phone: the once-a-minute sign-in check finds it during a
-- run and stops the score as its play control would, with the top bar back, before its dialog shows.
local practice = "Canvas/DrumGamePractice"
local panel = practice .. "/DrumGamePanel"

step "the score plays as the minute's check comes near"
waitUntil(panel .. "/ButtonParent/ControllerButton", 20, "the scene")
signInElsewhere("10001")
waitUntil(function() return now() > 52 end, 60, "the minute's check to come near")
tap(panel .. "/ButtonParent/ControllerButton")
waitUntil(function() return not visible(practice .. "/TopContent") end, 2, "the run to start")

step "the check finds the other sign-in and the score stops mid-run"
waitUntil(function() return visible(practice .. "/TopContent") end, 20, "the score to stop")
local at = find(panel .. "/DrumBeatParent").rect[1]
wait(2)
expect(find(panel .. "/DrumBeatParent").rect[1] == at, "the score stands still")
expect(visible(panel .. "/ButtonParent/ControllerButton"), "the play control is back")
expect(not exists("NewResultRankPanel"), "stopped, not at its end")
screenshot "drum_game_scene_signin.png"
