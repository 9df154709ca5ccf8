-- options: --mic {build}/test-notes/steel-e2-fluid.wav
-- The guitar tuner hears the low E of the steel-string guitar of Debian's large General MIDI font, a font the app does
-- not ship: it names the low E string from the first reading to the end of the note, never another string.
require("steps.guitar_tuner").lowEToItsEnd "guitar-tuner-other-font-low-e-fluid.png"
