-- The guitar tuner from the home screen, in automatic mode: each of the six strings, plucked in tune, is found by
-- its pitch, shown in tune and marked done; speech moves nothing, and a string a little flat moves the needle below
-- the middle first.
local tuner = "TunerScene/bg2/TunerH"
local model = tuner .. "/Instrument/instrumentModel"

step "open the guitar tuner"
openCard("practice", "tuner")
waitUntil(model .. "/StringName6", 10, "the guitar's pegs")
expectText("TunerScene/TitleText", "吉他调音器")

step "choose the string by ear"
tap(tuner .. "/ToggleSwitch")
wait(1)

step "speech and silence move nothing"
hearFile("practice/Audios/Tuner/confirm.wav", 3)
wait(1)
expectText(tuner .. "/offsetObj", "0")
for n = 1, 6 do
  expect(not visible(model .. "/StringName" .. n .. "/bgImg/SelectedFlagImg"), "no string passes on speech")
end

step "a flat A string"
play "106.5Hz:1"
expectText(tuner .. "/offsetObj", "-3")
expect(visible(model .. "/Head/String5"), "the A string is lit")
screenshot "guitar-tuner-flat.png"
wait(2)

step "tune all six strings"
local strings = { { 6, "82.41Hz" }, { 5, "110Hz" }, { 4, "146.83Hz" }, { 3, "196Hz" }, { 2, "246.94Hz" }, { 1, "329.63Hz" } }
for _, s in ipairs(strings) do
  play(s[2] .. ":0.8")
  expect(visible(model .. "/StringName" .. s[1] .. "/bgImg/SelectedFlagImg"), "string " .. s[1] .. " is in tune")
  wait(2.2)
end
screenshot "guitar-tuner-done.png"
