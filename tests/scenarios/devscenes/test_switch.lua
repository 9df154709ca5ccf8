-- options: --developer
-- The bell game's harness, from the developer panel: "InitData" brings the game up with its homework data, "Pause"
-- and "Play" reach it, and the score copy writes a packaged score into the writable folder, or, for a name that is
-- not packaged, writes nothing and says the copy failed.
local looks = require "steps.looks"
local panel = require "steps.panel"
local gui = "TestSwitch/Gui"

step "the game comes up with its data"
panel.open()
panel.tap("按钟测试")
waitUntil(function() return visible(gui .. "/InitData") end, 10, "the harness")
-- Before the game comes, the page's paper lies behind the buttons along the foot, not as an empty band beside them.
local function box(path)
  local r = find(path).rect
  return { x = r[1], y = r[2], w = r[3], h = r[4] }
end
local sheet = box "TestSwitch/Sheet"
for _, name in ipairs({ "InitData", "Pause", "Play", "Restart" }) do
  local b = box(gui .. "/" .. name)
  expect(b.x >= sheet.x and b.y >= sheet.y and b.x + b.w <= sheet.x + sheet.w and b.y + b.h <= sheet.y + sheet.h,
         name .. " lies on the page's paper")
end
screenshot "test-switch-start.png"
tap(gui .. "/Pause") -- nothing to pause yet
tap(gui .. "/InitData")
waitUntil(function() return find("TestSwitch/Game").children > 0 end, 15, "the game")
expectText(gui .. "/Said", "游戏已开始")
tap(gui .. "/Play")
wait(2)
tap(gui .. "/Pause")
looks.check "test-switch"
screenshot "test-switch.png"

step "a packaged score is copied, a missing one is not"
tap(gui .. "/CopyFile")
waitUntil(function() return (text(gui .. "/Said") or "") == "拷贝成功" end, 5, "the copy")
local files = dataFiles("qvt")
expect(#files == 1 and files[1] == "demo.qvt", "the copied score")
tap(gui .. "/QvtName")
for _ = 1, 6 do pressKey "backspace" end
typeText "nothing"
tap(gui .. "/CopyFile")
waitUntil(function() return (text(gui .. "/Said") or ""):find("拷贝失败", 1, true) end, 5, "the failure")
expect(#dataFiles("qvt") == 1, "nothing written for a missing score")
