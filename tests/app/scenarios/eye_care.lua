-- Eye care from the grown-ups' panel behind the parent gate: the tint comes over the screen, is remembered, and goes
-- again.
local button = "MainCanvas/PanelLayer/GrownUpPanel/Card/EyeCareButton"
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton") end, 10, "the home screen")
tap("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton")
arc("MainCanvas/PanelLayer/ParentGatePanel/Card/Gate", 57.8, 186, 500, 1.6)
waitUntil(function() return visible(button) end, 5, "the eye-care button past the parent gate")
tap(button)
waitUntil(function() return visible("SafeEyeCanvas") end, 2, "the eye-care tint")
tap(button)
waitUntil(function() return not visible("SafeEyeCanvas") end, 2, "the tint gone")
