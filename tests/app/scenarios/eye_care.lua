-- Eye care from the home screen: the tint comes over the screen, is remembered, and goes again.
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Buttons/EyeCareButton") end, 10, "the eye-care button")
tap("MainCanvas/PanelLayer/HomePanel/Buttons/EyeCareButton")
waitUntil(function() return visible("SafeEyeCanvas") end, 2, "the eye-care tint")
tap("MainCanvas/PanelLayer/HomePanel/Buttons/EyeCareButton")
waitUntil(function() return not visible("SafeEyeCanvas") end, 2, "the tint gone")
