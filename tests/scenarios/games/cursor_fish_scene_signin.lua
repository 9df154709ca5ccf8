-- options: --edition main --open LoadResourceScene?redirect=cursorFishGameScene&scoreId=fish-twinkle
-- The cursor-fish scene while the account signs in on another phone: the once-a-minute sign-in check finds it
-- during a run and pauses the score that plays, as the play toggle would, before its dialog shows.
local looks = require "steps.looks"
local scene = "Canvas"

step "the score plays as the minute's check comes near"
waitUntil(scene .. "/PlayToggle", 20, "the scene")
signInElsewhere("10001")
waitUntil(function() return now() > 50 end, 60, "the minute's check to come near")
tap(scene .. "/PlayToggle")
wait(4)
expect(visible(scene .. "/PlayToggle/Pause"), "playing")

step "the check finds the other sign-in and the score pauses mid-run"
waitUntil(function() return visible(scene .. "/PlayToggle/Play") end, 20, "the score to pause")
expect(visible(scene .. "/TopPanel"), "the top bar is back")
expect(not exists("NewResultRankPanel"), "paused, not at its end")
wait(3)
looks.check "cursor_fish_scene_signin"
screenshot "cursor_fish_scene_signin.png"