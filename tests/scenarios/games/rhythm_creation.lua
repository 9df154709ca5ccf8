-- Rhythm creation: the child drags a hand drum, a bell and castanets onto the grid, switches the music on, hears the
-- fox, the rabbit and the raccoon play them as the arrow sweeps over their columns, tries a faster speed on the arc,
-- and plays on until the clock runs out; the game reports how long it lasted.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/PanelRhythmCreation_Mono(Clone)/Background/"
local area = game .. "GameArea/PanelNoteAera/"
local palette = area .. "PanelInstruments/"
local grid = area .. "PanelOperationArea/"
local bar = game .. "PanelWidget/PanelTopBar/"

local function heard(name)
  for _, e in ipairs(trace("sound")) do if e.name:find(name, 1, true) then return true end end
  return false
end
local function heardCount(name)
  local n = 0
  for _, e in ipairs(trace("sound")) do if e.name:find(name, 1, true) then n = n + 1 end end
  return n
end

step "open rhythm creation"
openCard("games", "rhythm-creation")
waitUntil(grid .. "15/Cell_0", 15, "the grid of sixteen columns")
expectText(game .. "PanelWidget/PanelCountDown/TextCountDown", "01:15")
expect(exists(palette .. "HandDrum") and exists(palette .. "Bell") and exists(palette .. "Castanet"), "the palette")
looks.check "rhythm-creation-start"
screenshot "rhythm-creation-start.png"

step "instruments dragged onto the grid"
drag(palette .. "HandDrum", grid .. "0/Cell_0", 0.6)
waitUntil(grid .. "0/1_HandDrum", 3, "the drum on the first column")
expect(heard("hand_drum"), "the fox played the drum as it was put down")
drag(palette .. "Bell", grid .. "4/Cell_1", 0.6)
waitUntil(grid .. "4/2_Bell", 3, "the bell on the fifth column")
drag(palette .. "Castanet", grid .. "8/Cell_2", 0.6)
waitUntil(grid .. "8/3_Castanet", 3, "the castanets on the ninth column")
-- A drop beside the grid places nothing; the animal still plays.
drag(palette .. "Bell", {820, 260}, 0.6)
expect(not exists(grid .. "0/2_Bell"), "nothing placed off the grid")

step "the music plays in a loop"
local drums = heardCount("hand_drum")
tap(bar .. "TogglePlay")
waitUntil(function() return visible(grid .. "0/1_HandDrum/HighLight") end, 3, "the first column lights")
expect(heardCount("hand_drum") > drums, "the drum sounds as the arrow reaches it")
waitUntil(function() return visible(grid .. "4/2_Bell/HighLight") end, 6, "the bell's column lights")
expect(not visible(grid .. "0/1_HandDrum/HighLight"), "the first column went dark")
looks.check "rhythm-creation-playing"
screenshot "rhythm-creation-playing.png"
waitUntil(function() return visible(grid .. "8/3_Castanet/HighLight") end, 6, "the castanets' column lights")

step "a faster speed on the arc"
tap(bar .. "ButtonSpeed")
waitUntil(bar .. "SliderSpeed/ArcSlider", 3, "the speed setting")
local before = text(bar .. "SliderSpeed/ArcSlider/Speed")
expect(before == "60", "the speed starts at 60: " .. tostring(before))
-- From the slow end over the top towards the fast end.
arc(bar .. "SliderSpeed/ArcSlider", 150, 150, 60, 0.8)
local after = tonumber(text(bar .. "SliderSpeed/ArcSlider/Speed"))
expect(after and after > 80, "faster: " .. tostring(after))
wait(1.5)
expect(heard("tick"), "the metronome ticks in the speed setting")
looks.check "rhythm-creation-speed"
screenshot "rhythm-creation-speed.png"
tap(bar .. "SliderSpeed/Button")
expect(not visible(bar .. "SliderSpeed"), "the speed setting closed")
waitUntil(function() return visible(grid .. "0/1_HandDrum/HighLight") end, 8, "playing again from the first column")

step "the clock runs out and the length is reported"
waitUntil(function() return text(game .. "PanelWidget/PanelCountDown/TextCountDown") == "00:00" end, 80, "the end")
local sent = endings.check(56, "won")
expect(sent:find('countdown', 1, true) and sent:find('75', 1, true), "the length of the game reported: " .. sent)
expect(not visible(bar .. "TogglePlay") and not visible(bar .. "ButtonClear") and not visible(grid .. "0"),
       "the tools and the grid wait under the card")
looks.check "rhythm-creation-end"
screenshot "rhythm-creation-end.png"
