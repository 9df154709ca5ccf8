-- options: --developer
-- The fingering test page, from the developer panel: typed frets and fingers pose the hand on its neck, and the
-- pose is marked on the neck; a word in the special-situation field poses nothing.
local looks = require "steps.looks"
local panel = require "steps.panel"
local page = "FingeringTest"

local function typeInto(path, words)
  tap(path)
  for _ = 1, 4 do pressKey "backspace" end
  typeText(words)
end
local function marks()
  local world = find("FingerWorld")
  return world and world.children or 0
end

step "the page opens with the hand on its neck"
panel.open()
panel.tap("手型测试")
waitUntil(function() return visible(page .. "/Pose") end, 10, "the fingering test")
wait(1)
screenshot "fingering-test-start.png"

step "a typed chord poses the hand"
local before = marks()
for _, row in ipairs({ { 0, "1", "0" }, { 1, "2", "1" }, { 2, "3", "2" }, { 3, "3", "3" }, { 4, "1", "0" }, { 5, "0", "0" } }) do
  typeInto(page .. "/Rows/Row" .. row[1] .. "/Fret", row[2])
  typeInto(page .. "/Rows/Row" .. row[1] .. "/Finger", row[3])
end
typeInto(page .. "/Special", "0")
tap(page .. "/Pose")
wait(2)
log("world children before " .. before .. ", after " .. marks())
looks.check "fingering-test"
screenshot "fingering-test-posed.png"
