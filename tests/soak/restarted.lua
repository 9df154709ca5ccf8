-- After the app was killed: it starts again on the same data folder, nothing is caught, and what was acknowledged
-- before the kill is still there (PELLOMAR_SCENARIO_EYE: "on", "off", or empty when that is not known).
local eye = option("eye", "")
waitUntil("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton", 30, "the home screen")
wait(1)
local on = visible("SafeEyeCanvas")
step("found eye care " .. (on and "on" or "off"))
if eye ~= "" then
  expect(on == (eye == "on"), ("eye care was acknowledged %s before the kill, and is %s now"):format(eye, on and "on" or "off"))
end
-- The home screen is whole: its shelves have their cards.
local cards = "MainCanvas/PanelLayer/HomePanel/Shelf_practice/Cards/content"
waitUntil(cards, 15, "the practice shelf")
expect(#find(cards).childNames > 0, "the practice shelf has its cards")
expect(__faults() == 0, "nothing was caught")
