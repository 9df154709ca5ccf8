-- options: --developer
-- The skeleton test, from the developer panel: the little runner stands on the page and in its small world; the
-- first press of the button sets both breathing ("idle"), the second sets both running, the third back to "idle".
local looks = require "steps.looks"
local panel = require "steps.panel"
local gui = "SkeletonTest/Gui"

local function said(row) return text(gui .. "/" .. row) or "" end
local function hand(row) return tonumber(said(row):match("手 (%-?[%d.]+)")) or 0 end
local function both(words)
  return said("Picture"):find(words, 1, true) and said("Model"):find(words, 1, true)
end

step "the page opens with both figures standing"
panel.open()
panel.tap("骨骼动画")
waitUntil(function() return visible("SkeletonTest/Switch") end, 10, "the skeleton test")
wait(0.5)
expect(both("站好"), "both at rest: " .. said("Picture") .. " / " .. said("Model"))
local rest = hand("Picture")
frames(10)
expect(hand("Picture") == rest, "a figure at rest keeps still")
screenshot "skeleton-test-start.png"

step "the first press plays idle on both"
tap "SkeletonTest/Switch"
wait(0.5)
expect(both("idle"), "idle on both: " .. said("Picture") .. " / " .. said("Model"))

step "the second press sets both running"
tap "SkeletonTest/Switch"
local seen = {}
for _ = 1, 6 do
  wait(0.1)
  seen[#seen + 1] = hand("Picture")
end
expect(both("run"), "running on both: " .. said("Picture") .. " / " .. said("Model"))
local low, high = math.huge, -math.huge
for _, y in ipairs(seen) do low, high = math.min(low, y), math.max(high, y) end
expect(high - low > 0.1, "the hand swings while running: " .. low .. " to " .. high)
looks.check "skeleton-test"
screenshot "skeleton-test-running.png"

step "the third press goes back to idle, and back leaves"
tap "SkeletonTest/Switch"
wait(0.5)
expect(both("idle"), "idle again")
tap "SkeletonTest/Back"
waitUntil(function() return visible(panel.content .. "/Link") end, 10, "the panel again")
