-- options: --developer
-- The device overlay, switched on from the developer panel's Am button: it shows the frame rate, the processors
-- (their real count) and the memory, follows a drag, and goes on a double tap.
local panel = require "steps.panel"
local band = "DeviceInfoTest/contentObj"

step "Am puts the overlay up, and it fills in within a second or two"
panel.open()
panel.tap("Am")
waitUntil(function() return (text(band .. "/textObj") or ""):find("FPS=", 1, true) end, 5, "the overlay's figures")
local words = text(band .. "/textObj")
local count = tonumber(words:match("%% %((%-?%d+)%)"))
expect(count and count > 0, "the processor count is a real one: " .. words)
expect(words:find("Mem=%d+Mb / %d+Mb"), words)
screenshot "device-overlay.png"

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
