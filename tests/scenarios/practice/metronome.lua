-- The metronome from the home screen: 6/8 chosen from the list of metres plays the accents strong, weak, weak,
-- second strong, weak, weak, bar after bar, lighting the beats; leaving and coming back keeps 6/8.
local looks = require "steps.looks"
local shelf = "MainCanvas/PanelLayer/HomePanel/Shelf_practice/Cards"
local m = "MetronomeScene/Metronome"

local function open()
  openCard("practice", "metronome")
  waitUntil(m .. "/Play", 10, "the metronome")
  frames(3)
end

-- The accent of each click heard since `from` seconds: the last digit of the tone set's clip.
local function accents(from)
  local heard = {}
  for _, s in ipairs(trace("sound")) do
    local level = s.name:lower():match("audios/metronome/samba(%d)")
    if level and s.t >= from then heard[#heard + 1] = level end
  end
  return table.concat(heard, " ")
end

step "open the metronome"
open()
looks.check "metronome-start"
screenshot "metronome-start.png"

step "the quarter-note switch shows a quarter note, lit with a tick once it is on"
local qnote = m .. "/Tempo/QNote"
local function qnotePicture() return find(qnote .. "/Image").sprite or "" end
expect(qnotePicture():find("qnote_off", 1, true), "the switch shows its quarter note: " .. qnotePicture())
tap(qnote)
frames(2)
expect(qnotePicture():find("qnote_on", 1, true), "the switch lights up: " .. qnotePicture())
looks.check "metronome-quarter-note"
screenshot "metronome-quarter-note.png"
tap(qnote)
frames(2)
expect(qnotePicture():find("qnote_off", 1, true), "the switch goes off again: " .. qnotePicture())

step "choose 6/8"
tap(m .. "/TimeSignature/TsInput")
waitUntil(m .. "/PresetList/Content/PresetText (8)", 5, "the list of metres")
looks.check "metronome-presets"
screenshot "metronome-presets.png"
-- While it rises into place and once it is there.
for _, f in ipairs(look()) do
  expect(not (f.path:find("PresetList", 1, true) and (f.fault == "off screen" or f.fault == "small target")),
         "every metre can be touched: " .. f.fault .. " " .. f.path .. " " .. f.detail)
end
wait(0.6)
looks.check "metronome-presets-risen"
screenshot "metronome-presets-risen.png"
for _, f in ipairs(look()) do
  expect(not (f.path:find("PresetList", 1, true) and (f.fault == "off screen" or f.fault == "small target")),
         "every metre can be touched: " .. f.fault .. " " .. f.path .. " " .. f.detail)
end
tap(m .. "/PresetList/Content/PresetText (8)")
expectText(m .. "/TimeSignature/TsInput", "6/8")
expect(visible(m .. "/Beats/TempoItem (5)") and not visible(m .. "/Beats/TempoItem (6)"), "six beats in the bar")

step "play two bars"
local start = trace("sound")[#trace("sound")] and trace("sound")[#trace("sound")].t or 0
tap(m .. "/Play")
wait(0.3)
looks.check "metronome-playing"
screenshot "metronome-playing.png"
wait(7.5)
tap(m .. "/Play")
local heard = accents(start)
log("heard " .. heard)
expect(heard:sub(1, 23) == "3 1 1 2 1 1 3 1 1 2 1 1", "6/8 is strong, weak, weak, second strong, weak, weak: " .. heard)

step "6/8 is remembered"
tap "MetronomeScene/Back"
waitUntil(function() return visible(shelf) end, 10, "the home screen")
open()
expectText(m .. "/TimeSignature/TsInput", "6/8")
