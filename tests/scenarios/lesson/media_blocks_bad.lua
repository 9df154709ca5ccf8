-- options: --open ROZEriruZuzidUvaviv?mode=play&lessonId=blocks-empty
-- A lesson assembled from materials that has none: the child is told so and has a way back home.
local player = "ROZEriruZuzidUvaviv/Player/"

step "a lesson without materials"
waitUntil(function() return visible(player .. "Fault/window/message") end, 15, "the message")
expectText(player .. "Fault/window/message", "这节课还没有内容")
frames(20)
screenshot "media-blocks-empty.png"
tap(player .. "Fault/FaultBack")
waitUntil(function() return not exists("ROZEriruZuzidUvaviv") end, 10, "the lesson screen to close")
waitUntil(function() return visible("MainCanvas/PanelLayer/HomePanel/Shelf_lessons") end, 10, "the home screen")
