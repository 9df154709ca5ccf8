-- Eye care from the grown-ups' panel behind the parent gate: the button says whether the tint is on, the tint comes
-- over the screen, the panel opened again still shows it on, and it goes again.
local card = "MainCanvas/PanelLayer/GrownUpPanel/Card/"
local button = card .. "EyeCareButton"

local function openGrownUps()
  waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton") end, 10, "the home screen")
  tap("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton")
  arc("MainCanvas/PanelLayer/ParentGatePanel/Card/Gate", 57.8, 186, 500, 1.6)
  waitUntil(function() return visible(button) end, 5, "the eye-care button past the parent gate")
end

local function expectShown(on)
  expectText(button .. "/Word", on and "护眼 开 On" or "护眼 关 Off")
  expect(visible(button .. "/Tick") == on, "the button's tick is " .. (on and "shown" or "hidden"))
end

step "the button says what the stored switch holds"
openGrownUps()
local wasOn = visible("SafeEyeCanvas")
expectShown(wasOn)
-- A run cut short may have left the tint on in this data folder.
if wasOn then
  tap(button)
  waitUntil(function() return not visible("SafeEyeCanvas") end, 2, "the tint gone")
  expectShown(false)
end

step "on: the tint, and the button says so"
tap(button)
waitUntil(function() return visible("SafeEyeCanvas") end, 2, "the eye-care tint")
expectShown(true)
screenshot "eye-care-on.png"

step "still on when the panel is opened again"
tap(card .. "CloseButton")
waitUntil(function() return not visible(button) end, 3, "the panel closed")
openGrownUps()
expectShown(true)

step "off again"
tap(button)
waitUntil(function() return not visible("SafeEyeCanvas") end, 2, "the tint gone")
expectShown(false)
