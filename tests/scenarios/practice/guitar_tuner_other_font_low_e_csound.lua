-- options: --mic {build}/test-notes/steel-e2-csound.wav
-- The guitar tuner hears the low E of the steel-string guitar of a third General MIDI font the app does not ship: it
-- names the low E string from the first reading to the end of the note, never another string.
require("steps.guitar_tuner").lowEToItsEnd "guitar-tuner-other-font-low-e-csound.png"
