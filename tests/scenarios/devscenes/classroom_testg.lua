-- options: --developer
-- The live-classroom test page, from the developer panel: a lesson id holding "&" is refused, the student room
-- hands the loading scene its exact parameters, and the typed tuner offsets give their tips in turn; the wandering
-- button moves between its two places over nothing else.
local looks = require "steps.looks"
local panel = require "steps.panel"
local page = "testg/Gui"

local function typeInto(field, words)
  tap(page .. "/" .. field)
  for _ = 1, 30 do pressKey "backspace" end
  typeText(words)
end

step "the panel's button opens the page"
panel.open()
panel.tap("课堂测试 testg")
waitUntil(function() return visible(page .. "/学生进入") end, 10, "the test page")
wait(0.3)
looks.check "testg"
screenshot "testg.png"

step "the wandering button goes to the left and back, over no field and no words"
local move = page .. "/Move"
local right = find(move).rect
tap(move)
frames(2)
local left = find(move).rect
expect(left[1] < right[1] - 500 and math.abs(left[2] - right[2]) < 1, "moved across on its own strip")
looks.check "testg-moved"
screenshot "testg-moved.png"
tap(move)
frames(2)
expect(math.abs(find(move).rect[1] - right[1]) < 1, "back where it was")

step "a lesson id that would add a parameter is refused"
typeInto("LessonId", "580&redirect=Other")
tap(page .. "/学生进入")
waitUntil(function() return #toasts("不能含有") > 0 end, 5, "the refusal")
for _, e in ipairs(trace("scene")) do expect(e.name ~= "LoadResourceScene", "no room was opened") end

step "the student room hands the loading scene its parameters"
typeInto("LessonId", "")
typeInto("UserId", "42")
typeInto("Channel", "room7")
tap(page .. "/学生进入")
local handed
waitUntil(function()
  for _, e in ipairs(trace("scene")) do if e.name == "LoadResourceScene" then handed = e.text end end
  return handed ~= nil
end, 10, "the loading scene")
for _, part in ipairs { "redirect=VOREviruvi", "mode=student", "roomType=1", "roomStatus=0", "lessonId=580",
                        "channel=room7", "uid=42", "profileVideo=http" } do
  expect(("&" .. handed .. "&"):find("&" .. part, 1, true), part .. " in " .. handed)
end
