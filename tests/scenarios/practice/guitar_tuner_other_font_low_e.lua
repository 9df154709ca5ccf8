-- options: --mic {build}/test-notes/steel-e2-musescore.wav
-- The guitar tuner hears a steel-string guitar's low E from a sound font the app does not ship: a bright string whose
-- fundamental lies far under its second partial for the whole note. The tuner names the low E string from the first
-- reading to the end of the note, never the E an octave up (which it would take for the D or G string).
require("steps.guitar_tuner").lowEToItsEnd "guitar-tuner-other-font-low-e.png"
