-- A second start of a signed-in learner: the start-up advert counts down, and the skip button closes it.
step "the advert shows"
waitUntil(function() return visible("StartAdvertCanvas/StartAdvert/jumpBtn") end, 10, "the advert's skip button")
expect(text("StartAdvertCanvas/StartAdvert/jumpBtn/jumpTxt"):find("跳过", 1, true), "the countdown reads 跳过")
local first = text("StartAdvertCanvas/StartAdvert/jumpBtn/jumpTxt")
wait(1.2)
expect(text("StartAdvertCanvas/StartAdvert/jumpBtn/jumpTxt") ~= first, "the countdown moved on")
step "skipping closes it"
tap("StartAdvertCanvas/StartAdvert/jumpBtn")
waitUntil(function() return not visible("StartAdvertCanvas/StartAdvert") end, 2, "the advert gone")
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel") end, 10, "the home screen")
