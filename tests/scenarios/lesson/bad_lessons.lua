-- options: --open ZEZErizuz?mode=play&lessonId=no-such-lesson
-- Lessons that cannot be played: one the server does not know, and one whose video is missing. Each shows what is
-- wrong with a way back, and the way back leads home.
local player = "ZEZErizuz/Player/"

step "a lesson the server does not know"
waitUntil(function() return visible(player .. "Fault/window/message") end, 15, "the message")
expectText(player .. "Fault/window/message", "课程数据获取失败")
-- The start-up advert covers the lesson for its first seconds.
waitUntil(function() return not visible("StartAdvert") end, 10, "the start-up advert gone")
screenshot "lesson-unknown.png"
tap(player .. "Fault/FaultBack")
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Shelf_lessons") end, 10, "the home screen")
