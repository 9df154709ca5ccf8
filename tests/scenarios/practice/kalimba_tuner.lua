-- The kalimba tuner from the home screen: with 17 keys a plucked C4 marks the middle (longest) tine and a sharp D5
-- moves the needle right; with 10 keys, chosen from the list, a plucked E5 marks its tine.
local looks = require "steps.looks"
local needle = require "steps.needle"
local shelf = "MainCanvas/PanelLayer/HomePanel/Shelf_practice/Cards"
local tuner = "KalimbaTunerScene/bg2/KalimbaTuner"
local keys = tuner .. "/Instrument/instrumentModel/Head"

local function tuned(n) return visible(keys .. "/StringName" .. n .. "/bgImg/SelectedFlagImg") end

step "open the kalimba tuner"
waitUntil(function() return exists(shelf .. "/content/Card_kalimba") end, 15, "the kalimba card")
-- From the start of the shelf, then leftwards until the card shows.
drag(shelf, { by = { 900, 0 } }, 0.3)
wait(1)
reveal(shelf .. "/content/Card_kalimba", shelf)
tap(shelf .. "/content/Card_kalimba")
waitUntil(keys .. "/StringName17", 10, "the seventeen tines")
wait(1)
looks.check "kalimba-tuner-17"
screenshot "kalimba-tuner-17.png"
local pages = 0
for _, c in ipairs(trace("call")) do
  if c.name == "analytics.pageBegin" and c.text == "卡林巴调音器页" then pages = pages + 1 end
end
expect(pages == 1, "the kalimba tuner counts as its analytics page")

step "17 keys: C4 in tune, D5 sharp"
play "261.63Hz:0.8"
expect(tuned(1), "the C4 tine is marked in tune")
expect(not tuned(2), "no other tine is marked")
wait(2.2)
play "591Hz:0.8"
needle.expectOffset(tuner .. "/Container/offsetObj", 591 - 587.3)
expect(visible(keys .. "/StringName9/bgImg") and not tuned(9), "the D5 tine is measured, not yet in tune")
looks.check "kalimba-tuner-17-sharp"
screenshot "kalimba-tuner-17-sharp.png"
wait(2)

step "10 keys"
tap "KalimbaTunerScene/Dropdown"
waitUntil("Item 1: 标准10键", 5, "the list of kalimbas")
looks.check "kalimba-tuner-list"
tap "Item 1: 标准10键"
waitUntil(function() return not exists(keys .. "/StringName11") end, 5, "ten tines")
expect(exists(keys .. "/StringName10"), "ten tines")
play "659.26Hz:0.8"
expect(tuned(10), "the E5 tine is marked in tune")
looks.check "kalimba-tuner-10"
screenshot "kalimba-tuner-10.png"
