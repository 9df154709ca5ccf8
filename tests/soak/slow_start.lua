-- options: --play-early
-- Against a server whose every answer drips a byte a second without end: the launch screen gives way within a few
-- seconds, and the home screen shows what is stored. Run in a window, where the clock is the wall's.
waitUntil("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton", option("seconds", 20), "the home screen")
step("the home screen is up")
