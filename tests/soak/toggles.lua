-- Changes what the child expects the app to keep, over and over, until the process is killed: eye care on and off.
-- Each change is acknowledged on screen by a toast, which the trace records after the step that asked for it.
local button = "MainCanvas/PanelLayer/HomePanel/Buttons/EyeCareButton"
waitUntil(button, 20, "the eye care button")
for i = 1, option("changes", 100000) do
  step("eye care " .. i)
  tap(button)
  wait(0.2 + (i % 7) / 10)
end
