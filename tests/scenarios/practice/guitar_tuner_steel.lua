-- The guitar tuner on a steel-string guitar's low E, the string a child tunes first. Its fundamental dies away under
-- its louder second partial from about half a second after the pluck; the tuner keeps to the low E to the end of the
-- note, never showing the E an octave up (which it would take for the D or G string).
local guitar = require "steps.guitar_tuner"
local tuner, model = guitar.tuner, guitar.model

step "open the guitar tuner"
openCard("practice", "tuner")
waitUntil(model .. "/StringName6", 10, "the guitar's pegs")
guitar.chooseByEar()

step "a flat low E, heard to its end"
pluck "80.2Hz:3"
expectText(tuner .. "/offsetObj", "-2")
expect(visible(model .. "/Head/String6"), "the low E string is lit")
for n = 1, 5 do
  expect(not visible(model .. "/Head/String" .. n), "string " .. n .. " is not lit")
end
screenshot "guitar-tuner-steel-flat-e.png"
wait(2)

step "the low E in tune"
pluck "82.41Hz:3"
expect(visible(model .. "/StringName6/bgImg/SelectedFlagImg"), "the low E is in tune")
for n = 1, 5 do
  expect(not visible(model .. "/StringName" .. n .. "/bgImg/SelectedFlagImg"), "string " .. n .. " is not marked")
end
screenshot "guitar-tuner-steel-e-done.png"
