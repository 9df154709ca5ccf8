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

--- The guitar tuner opened from the home screen, in automatic mode, hears a steel-string guitar's low E through `--mic`:
--- once it is first lit, the low E string stays lit for three seconds, to the end of the note; a reading in doubt may
--- be withheld for a moment (no string lit), never another string named. `picture` keeps the screen mid-note.
function guitar.lowEToItsEnd(picture)
  step "open the guitar tuner"
  openCard("practice", "tuner")
  waitUntil(guitar.model .. "/StringName6", 10, "the guitar's pegs")
  guitar.chooseByEar()

  step "the low E, heard to its end"
  waitUntil(guitar.model .. "/Head/String6", 8, "the low E string lit")
  local lit = 0
  for _ = 1, 12 do
    if visible(guitar.model .. "/Head/String6") then lit = lit + 1 end
    for n = 1, 5 do
      expect(not visible(guitar.model .. "/Head/String" .. n), "string " .. n .. " is not lit")
    end
    if lit == 6 then screenshot(picture) end
    wait(0.25)
  end
  expect(lit >= 10, "the low E string is lit for most of the note (" .. lit .. " of 12)")
end

return guitar
