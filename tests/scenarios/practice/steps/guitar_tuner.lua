-- Paths and steps of the guitar tuner that its scenarios share.
local needle = require "steps.needle"
local guitar = {}
guitar.tuner = "TunerScene/bg2/TunerH"
guitar.model = guitar.tuner .. "/Instrument/instrumentModel"

--- Automatic mode: the tuner chooses the string by its pitch.
function guitar.chooseByEar()
  step "choose the string by ear"
  tap(guitar.tuner .. "/ToggleSwitch")
  wait(1)
end

--- A little flat A string moves the needle below the middle and lights the A string; `picture` keeps the screen.
function guitar.flatA(picture)
  step "a flat A string"
  play "106.5Hz:1"
  needle.expectOffset(guitar.tuner .. "/offsetObj", 106.5 - 110)
  expect(visible(guitar.model .. "/Head/String5"), "the A string is lit")
  screenshot(picture)
  wait(2)
end

--- Each of the six strings, plucked in tune, is shown in tune and marked done; `picture` keeps the end.
function guitar.tuneAll(picture)
  step "tune all six strings"
  local strings = { { 6, "82.41Hz" }, { 5, "110Hz" }, { 4, "146.83Hz" }, { 3, "196Hz" }, { 2, "246.94Hz" }, { 1, "329.63Hz" } }
  for _, s in ipairs(strings) do
    play(s[2] .. ":0.8")
    expect(visible(guitar.model .. "/StringName" .. s[1] .. "/bgImg/SelectedFlagImg"), "string " .. s[1] .. " is in tune")
    wait(2.2)
  end
  screenshot(picture)
end

return guitar
