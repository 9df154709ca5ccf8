-- options: --developer
-- The tuner probe, from the developer panel: the engine's tuner hears a 440 Hz tone from the microphone and the
-- probe shows it; leaving the probe frees the engine it brought up.
local panel = require "steps.panel"
local gui = "DoorFre/Gui"

local function calls(name) return traced("call", name) end

step "the probe brings the engine up in its tuner mode and hears 440 Hz"
panel.open()
panel.tap("听音探针")
waitUntil(function() return visible(gui .. "/Heard") end, 10, "the probe")
expect(calls("AudioProcess.create") >= 1, "the engine came up")
play "440Hz:3"
waitUntil(function() return (text(gui .. "/Heard") or ""):find(" Hz", 1, true) end, 10, "a frequency")
local heard = tonumber(text(gui .. "/Heard"):match("([%d%.]+) Hz"))
expect(heard and math.abs(heard - 440) < 6, "about 440 Hz: " .. text(gui .. "/Heard"))
screenshot "tuner-probe.png"

step "leaving frees the engine"
local freed = calls("AudioProcess.free")
tap "DoorFre/Back"
waitUntil(function() return calls("AudioProcess.free") > freed end, 10, "the engine freed")
