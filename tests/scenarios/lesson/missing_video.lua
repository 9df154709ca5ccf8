-- options: --open ZEZErizuz?mode=local&videoPath=/no/such/video.mp4
-- A stored lesson whose video is gone: the child is told, and the way back leads home.
local player = "ZEZErizuz/Player/"

step "the missing video is told"
waitUntil(function() return visible(player .. "Fault/window/message") end, 15, "the message")
expectText(player .. "Fault/window/message", "视频文件不存在")
tap(player .. "Fault/FaultBack")
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Shelf_lessons") end, 10, "the home screen")
