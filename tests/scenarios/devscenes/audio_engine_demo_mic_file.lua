-- options: --developer --mic {build}/test-notes/flute-a4-fluid.wav
-- The audio engine's demo page hears a file given as the microphone: a flute's A4 from a sound font the app does not
-- play with, heard from the moment the demo brings the engine up. Its tuner finds 440 Hz, and leaving frees the
-- engine.
local panel = require "steps.panel"
local calls = require "steps.calls"
local demo = require "steps.audio_demo"
local at, press = demo.at, demo.press

step "the demo brings the engine up, and the microphone hears the file"
panel.open()
panel.tap("音频引擎演示")
waitUntil(function() return visible(at("addAudioTrackFiles")) end, 10, "the demo")
expect(calls.count("AudioProcess.create") >= 1, "the engine came up")

step "the tuner hears the flute's A4"
press "startTune()"
waitUntil(function() return (text(at("Fre")) or ""):find("_curFre=", 1, true) end, 5, "the tuner's line")
waitUntil(function()
  local hz = tonumber((text(at("Fre")) or ""):match("_curFre=([%d%.]+)"))
  return hz and math.abs(hz - 440) < 5
end, 12, "about 440 Hz")
log("heard: " .. text(at("Fre")))
screenshot "audio-engine-demo-mic-file.png"
press "stopTune()"

step "leaving frees the engine"
demo.leave()
