-- The sound calibration page. Its component does the work; the panel only brings its template.
local TestAudioDelayPanel = { template = "engines/audio_delay_test.lua" }

return TestAudioDelayPanel
