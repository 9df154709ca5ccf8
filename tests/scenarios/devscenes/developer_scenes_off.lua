-- options: --open BLETest
-- Without --developer there is no developer panel: the home screen has no button for it, and opening it by name is
-- refused, leaving the home screen as it was.
step "the home screen has no developer button and the panel does not open"
wait(3)
expect(exists("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton"), "the home screen")
expect(not exists("MainCanvas/PanelLayer/HomePanel/Buttons/DeveloperButton"), "no developer button")
expect(not exists("BLETest"), "no developer panel")
for _, e in ipairs(trace("scene")) do
  expect(e.name ~= "BLETest", "the panel's scene never loaded")
end
