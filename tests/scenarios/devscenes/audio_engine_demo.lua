-- options: --developer
-- The audio engine's demo page, from the developer panel: both accompaniment tracks sound, the tuner hears A4, the
-- record volume rises with a sound, a strummed C chord and the dispatched audio events get their results, and
-- leaving frees the engine. Then the two-track test mutes one track and the other.
local looks = require "steps.looks"
local panel = require "steps.panel"
local calls = require "steps.calls"
local demo = require "steps.audio_demo"
local at, press = demo.at, demo.press
local shown = demo.shown

step "the demo brings the engine up"
panel.open()
panel.tap("音频引擎演示")
waitUntil(function() return visible(at("addAudioTrackFiles")) end, 10, "the demo")
expect(calls.count("AudioProcess.create") >= 1, "the engine came up")
wait(0.3)
looks.check "audio-engine-demo"
screenshot "audio-engine-demo.png"

step "both accompaniment tracks sound"
press "addAudioTrackFiles"
press "playAllTracks()"
waitUntil(function() return calls.sounded("gameNum1.mp3") and calls.sounded("gameNum2.mp3") end, 5, "the two tracks")
press "stopAllTracks()"

step "the tuner hears A4"
press "startTune()"
hearFile "mp3/PainoSound/voice69.mp3" -- a piano's A4
waitUntil(function() return shown("Fre"):find("_curFre=4[34]%d") end, 10, "about 440 Hz")
press "stopTune()"

step "the record volume follows a sound"
press "startRecordVolume()"
hearFile "mp3/PainoSound/voice60.mp3"
waitUntil(function() return shown("Volume") ~= "_curVolume=0" end, 10, "a volume")
press "stopRecordVolume()"

step "a strummed C chord is recognised"
press "startChordTune()"
press "setChordFreArr()"
strum("G4 C4 E4 C5", 2)
waitUntil(function() return shown("ChordResult"):find("status=", 1, true) end, 10, "a chord result")
log("chord: " .. shown("ChordResult"))

step "the audio events go out with their beat numbers and come back"
press "startAuioTune()"
for _ = 1, 3 do press "dispatchAudioEvent()" end
strum("G4 C4 E4 C5", 1)
waitUntil(function() return shown("EventResult"):find("status=", 1, true) end, 10, "an event result")
log("event: " .. shown("EventResult"))
screenshot "audio-engine-demo-results.png"

step "leaving frees the engine"
demo.leave()

step "the two-track test: both play, then one and the other is muted"
panel.tap("伴奏双轨")
local gui = "AudioPlayerTest/Gui"
waitUntil(function() return visible(gui .. "/PlayMusic") end, 10, "the two-track test")
tap(gui .. "/PlayMusic")
waitUntil(function() return calls.sounded("0.mp3") and calls.sounded("demo.mp3") end, 5, "both tracks")
tap(gui .. "/silentTrack")
expectText(gui .. "/Said", "第一轨静音")
tap(gui .. "/silentTrack")
expectText(gui .. "/Said", "第二轨静音")
tap(gui .. "/siletAll")
expectText(gui .. "/Said", "两轨都静音")
tap(gui .. "/resumeTrack")
expectText(gui .. "/Said", "两轨都有声音")
looks.check "audio-player-test"
screenshot "audio-player-test.png"
local freed = calls.count("AudioProcess.free")
tap "AudioPlayerTest/Back"
waitUntil(function() return calls.count("AudioProcess.free") > freed end, 10, "the engine freed")
