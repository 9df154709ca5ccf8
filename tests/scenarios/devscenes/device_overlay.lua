-- options: --developer
-- also: --edition main
-- The device overlay, switched on from the developer panel's Am button: it shows the frame rate, the processors
-- (their real count) and the memory, stays over every screen without covering its way back, follows a drag, and
-- goes on a double tap.
local panel = require "steps.panel"
local band = "DeviceInfoTest/contentObj"

-- The band lies on the screen, whole, and clear of the screen's back button, which still takes the touch (each is
-- tapped after). It is a developer's band over whatever screen shows, so it may lie over other controls.
local function onScreen(where)
  local r, size = find(band).rect, screenSize()
  expect(r[1] >= 0 and r[2] >= 0 and r[1] + r[3] <= size[1] and r[2] + r[4] <= size[2], where .. ": the band on the screen")
end
local function clearOfBack(back, where)
  onScreen(where)
  local b, r = find(back).rect, find(band).rect
  local apart = r[1] >= b[1] + b[3] or r[2] + r[4] <= b[2] or r[2] >= b[2] + b[4] or r[1] + r[3] <= b[1]
  expect(apart, where .. ": the band clear of the back button")
end

step "Am puts the overlay up, and it fills in within a second or two"
panel.open()
panel.tap("Am")
waitUntil(function() return (text(band .. "/textObj") or ""):find("FPS=", 1, true) end, 5, "the overlay's figures")
local words = text(band .. "/textObj")
local count = tonumber(words:match("%% %((%-?%d+)%)"))
expect(count and count > 0, "the processor count is a real one: " .. words)
expect(words:find("Mem=%d+Mb / %d+Mb"), words)
clearOfBack("BLETest/Back", "the panel")
screenshot "device-overlay.png"

step "kept across screens, it leaves each screen's way back free"
panel.tap("课堂测试 testg")
waitUntil(function() return visible("testg/Gui/学生进入") end, 10, "the test page")
wait(0.5)
expect(exists(band), "the band kept")
clearOfBack("testg/Back", "testg")
screenshot "device-overlay-testg.png"
tap "testg/Back"
waitUntil(function() return visible(panel.content .. "/Link") end, 10, "back on the panel")

step "on the home screen (upright in the main edition) it still lies whole on the screen"
tap "BLETest/Back"
waitUntil(function() return visible(panel.home .. "/Buttons/DeveloperButton") end, 10, "the home screen")
wait(0.5)
onScreen("home")
screenshot "device-overlay-home.png"
panel.open()

step "it follows a drag"
local before = find(band).rect
drag(band, { by = { 200, -150 } }, 0.4)
frames(2)
local after = find(band).rect
expect(after[1] > before[1] + 150 and after[2] < before[2] - 100, "moved with the finger")

step "a double tap removes it"
tap(band)
tap(band)
waitUntil(function() return not exists("DeviceInfoTest") end, 5, "the overlay gone")
