-- options: --open ZEZErizuz?mode=preview&mainVideoPath=/nonexistent/lesson.mp4&eventJSON=broken
-- A lesson whose video is missing and whose timeline cannot be read says so and offers the way back home.
local player = "ZEZErizuz/Player/"

step "the lesson screen says what is wrong"
waitUntil(function() return visible(player .. "Fault/FaultBack") end, 15, "the fault message")
expect((text(player .. "Fault/window/message") or "") ~= "", "the message is shown")
-- The start-up advert covers the lesson for its first seconds.
waitUntil(function() return not visible("StartAdvert") end, 10, "the start-up advert gone")
screenshot "lesson-broken.png"

step "the way back leads home"
tap(player .. "Fault/FaultBack")
waitUntil(function() return not exists("ZEZErizuz") end, 10, "the lesson screen to close")
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel") end, 10, "the home screen")
