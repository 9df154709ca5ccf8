-- The drum practice never keeps a child: a run restarted by its restart button counts down anew, a tap beside the
-- controls while the score plays shows the play control, and a pause leaves the way on (the play control) and the
-- way out (the back button), which leads home.
local practice = "Canvas/DrumGamePractice"
local panel = practice .. "/DrumGamePanel"
local control = panel .. "/ButtonParent/ControllerButton"
local back = practice .. "/TopContent/BackButton"
local countdown = panel .. "/ShowTimeBG(Clone)"
-- Beside every control and the band of beats: the stage behind them.
local beside = { 1100, 640 }

local function runStarted()
  tap(control)
  waitUntil(countdown, 5, "the count-down")
  expect(not visible(back) and not visible(control), "the controls go while the score plays")
  waitUntil(function() return not visible(countdown) end, 10, "the run after the count-down")
  wait(1)
end

step "the scene opens with its way back"
openCard("practice", "drum-feet")
waitUntil(control, 20, "the scene")
expect(visible(back), "a way back")

step "a run restarted by the restart button counts down anew, with the way on and the way out"
runStarted()
tap(panel .. "/ButtonParent/Restart")
waitUntil(countdown, 2, "a new count-down")
expectText(countdown .. "/ShowTime", "3")
expect(visible(control) and visible(back), "the play control and the way back")
tap(control)
waitUntil(function() return not visible(countdown) end, 2, "the count-down stopped by the control")
expectIcon(control .. "/icon", "play")

step "a tap beside the controls while the score plays shows the play control, which pauses"
runStarted()
tap(beside)
waitUntil(control, 2, "the play control after a tap")
tap(control)
waitUntil(back, 2, "the way back after the pause")

step "the controls of a paused score stay, past the time they hide in while it plays"
wait(4)
expect(visible(control) and visible(back), "the play control and the way back stay")

step "the way back leads home"
tap(back)
waitUntil("MainCanvas/PanelLayer/HomePanel", 20, "the home screen")
expect(#trace("error") == 0, "no fault")
