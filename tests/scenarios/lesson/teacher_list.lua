-- options: --open LoadResourceScene?redirect=ZEZErizuz&mode=play&lessonId=twinkle&teacherMode=1
-- In teacher mode the lesson screen lists its pictures and practices at the right edge: a tap on the quiz's row
-- moves the lesson to the quiz, the list slides away by itself and its tab brings it back.
local player = "ZEZErizuz/Player/"
local list = player .. "EventNodeScroll(Clone)/scrollRect/"
local bottom = player .. "controlContentNode/bottomNode/"

step "the list of the lesson's events, and a row that moves the lesson"
waitUntil(function() return visible(list .. "mask/content/item11") end, 20, "the quiz's row")
expectText(list .. "mask/content/item11/title", "答对三道题")
for _, row in ipairs(find(list .. "mask/content").childNames) do
  local title = find(list .. "mask/content/" .. row .. "/title")
  expect(title.text ~= "" and not title.cut, "row " .. row .. " has a title: \"" .. title.text .. "\"")
end
-- The start-up advert covers the lesson for its first seconds.
waitUntil(function() return not visible("StartAdvert") end, 10, "the start-up advert gone")
screenshot "lesson-teacher-list.png"
tap(list .. "mask/content/item11")
wait(1)
local at = text(bottom .. "playTime")
expect(at >= "00:31", "the lesson moved to the quiz: " .. at)

step "the list slides away and its tab brings it back"
wait(4)
expect(visible(list .. "arrow/s"), "the list is away")
tap(list .. "arrow")
frames(3)
expect(visible(list .. "arrow/h"), "the tab brought the list out")
