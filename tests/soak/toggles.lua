-- Changes what the child expects the app to keep, over and over, until the process is killed: eye care on and off.
-- Each change is acknowledged on screen by a toast, which the trace records after the step that asked for it.
local button = "MainCanvas/PanelLayer/GrownUpPanel/Card/EyeCareButton"
waitUntil("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton", 20, "the home screen")
tap("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton")
arc("MainCanvas/PanelLayer/ParentGatePanel/Card/Gate", 57.8, 186, 500, 1.6)
waitUntil(button, 5, "the eye care button past the parent gate")
for i = 1, option("changes", 100000) do
  step("eye care " .. i)
  tap(button)
  wait(0.2 + (i % 7) / 10)
end
