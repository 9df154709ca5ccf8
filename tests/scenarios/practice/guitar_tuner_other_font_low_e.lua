-- options: --mic {build}/test-notes/steel-e2-musescore.wav
-- The guitar tuner hears a steel-string guitar's low E from a sound font the app does not ship: a bright string whose
-- fundamental lies far under its second partial for the whole note. The tuner names the low E string from the first
-- reading to the end of the note, never the E an octave up (which it would take for the D or G string).
local guitar = require "steps.guitar_tuner"
local tuner, model = guitar.tuner, guitar.model

step "open the guitar tuner"
openCard("practice", "tuner")
waitUntil(model .. "/StringName6", 10, "the guitar's pegs")
guitar.chooseByEar()

step "the low E, heard to its end"
waitUntil(model .. "/Head/String6", 8, "the low E string lit")
-- Three seconds of the note: a reading in doubt may be withheld for a moment (no string lit), never another string.
local lit = 0
for _ = 1, 12 do
  if visible(model .. "/Head/String6") then lit = lit + 1 end
  for n = 1, 5 do
    expect(not visible(model .. "/Head/String" .. n), "string " .. n .. " is not lit")
  end
  if lit == 6 then screenshot "guitar-tuner-other-font-low-e.png" end
  wait(0.25)
end
expect(lit >= 10, "the low E string is lit for most of the note (" .. lit .. " of 12)")
