-- The ukulele tuner from the home screen. Its spoken guide asks for the G string first; the string sounds five and a
-- half hertz sharp, the needle shows "+5" (or a neighbour, where the instrument heard lies a few cents off its note)
-- and the tuner says it is too high; tuned, it is confirmed, praised, and the C string is next.
local needle = require "steps.needle"
local looks = require "steps.looks"
local shelf = "MainCanvas/PanelLayer/HomePanel/Shelf_practice/Cards"
local tuner = "TunerScene/bg2/TunerH"
local model = tuner .. "/Instrument/instrumentModel"

local function heard(clip)
  for _, s in ipairs(trace("sound")) do if s.name:lower():find(clip:lower(), 1, true) then return true end end
  return false
end

step "open the ukulele tuner"
waitUntil(function() return exists(shelf .. "/content/Card_ukulele") end, 15, "the ukulele card")
-- From the start of the shelf, then leftwards until the card shows.
drag(shelf, { by = { 900, 0 } }, 0.3)
wait(1)
reveal(shelf .. "/content/Card_ukulele", shelf)
tap(shelf .. "/content/Card_ukulele")
waitUntil(model .. "/StringName4", 10, "the ukulele's pegs")
expectText("TunerScene/TitleText", "尤克里里调音器")
wait(3)
expect(heard("Tuner/string_u4"), "the guide names the G string")
expect(visible(model .. "/Head/String4"), "the G string is lit")
screenshot "ukulele-tuner-start.png"

step "the G string 5 Hz sharp"
play "397.5Hz:2.5"
needle.expectOffset(tuner .. "/offsetObj", 397.5 - 392)
expect(heard("Tuner/hight"), "the tuner says the string is too high")
local tips = 0
for _, s in ipairs(trace("sound")) do if s.name:lower():find("tuner/hight", 1, true) then tips = tips + 1 end end
expect(tips <= 2, "each tip is heard to its end, not started again with every reading: " .. tips)
screenshot "ukulele-tuner-sharp.png"

step "tuned"
play "392Hz:0.6"
expect(visible(tuner .. "/match_flag"), "the in-tune flag shows")
expect(not visible(tuner .. "/cursor/Image"), "the flag is the one tick: the needle's own does not peek out beside it")
expect(heard("Tuner/confirm"), "the first in-tune reading is confirmed")
screenshot "ukulele-tuner-in-tune.png"
wait(2)
play "392Hz:1"
expect(heard("Tuner/correct"), "plucked again, still in tune, the string is praised")
waitUntil(function() return visible(model .. "/Head/String3") end, 4, "the C string asked for next")
expect(not visible(tuner .. "/match_flag"), "the G string's tick goes as the C string is asked for")
screenshot "ukulele-tuner-next-asked.png"
wait(3)
expect(not visible(model .. "/Head/String4"), "the G string is no longer lit")
expect(heard("Tuner/string_u3"), "the guide names the C string")
screenshot "ukulele-tuner-next.png"

step "far off either way: the needle where it stops keeps clear of the word at that end of its scale"
local function apart(a, b)
  return a[1] + a[3] <= b[1] or b[1] + b[3] <= a[1] or a[2] + a[4] <= b[2] or b[2] + b[4] <= a[2]
end
-- Thirty hertz off the C string (261.63 Hz) is beyond the scale's end.
for _, far in ipairs { { hertz = 231.6, word = "low" }, { hertz = 291.6, word = "high" } } do
  wait(2)
  play(far.hertz .. "Hz:1")
  needle.expectOffset(tuner .. "/offsetObj", far.hertz - 261.63)
  local tick = find(tuner .. "/cursor/Image")
  expect(tick and tick.visible, "the needle shows its tick")
  for _, word in ipairs { tuner .. "/cursor_bg/" .. far.word, tuner .. "/cursor_bg/" .. far.word .. "/icon" } do
    expect(apart(tick.rect, find(word).rect), "the needle's tick lies clear of " .. word)
  end
  looks.check("the needle at the " .. far.word .. " end")
  screenshot("ukulele-tuner-" .. far.word .. ".png")
end
