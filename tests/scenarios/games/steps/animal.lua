-- Playing the animal rhythm game as a child: after each item's demonstration and count-in, press a key of the lit
-- black-key group each time an animal lights up.
local looks = require "steps.looks"
local animal = {}

animal.game = "GameShowScene/Host/ExperienceRhythmGameLayer(Clone)/"
local row = animal.game .. "SlotMachine/FruitsContent/"
local keys = animal.game .. "Keyboard/KeyScroll/KeyContent/PianoCom/blackKeyGroup/"
-- A key of each group: C#4 of the pair, G#4 of the three.
animal.pair, animal.three = keys .. "41-C# -小字1组", keys .. "48-G# -小字1组"

local function lit(name)
  local n = find(row .. name)
  return n and n.sprite and n.sprite:find("_lit", 1, true) ~= nil
end

--- While an item's introduction (the sound file `intro`) is spoken, its first measure's `count` animals already stand on the board, none
--- lit; the screen is held to the look rules and saved as `shot`.png.
function animal.introduction(intro, count, shot)
  waitUntil(function()
    for _, s in ipairs(trace("sound")) do
      if s.name == "play" and s.text == intro then return true end
    end
    return false
  end, 10, "the introduction " .. intro)
  waitUntil(function() return visible(row .. "FruitItem" .. (count - 1)) end, 0.5, "the animals on the board")
  for i = 0, count - 1 do expect(not lit("FruitItem" .. i), "animal " .. (i + 1) .. " waits for the introduction's end") end
  looks.shot(shot)
end

--- Waits until the item's demonstration lights its first animal, while nobody touches anything: the counter stays
--- at 0; the screen is held to the look rules and saved as `shot`.png.
function animal.demonstration(shot)
  waitUntil(function() return lit("FruitItem0") end, 20, "the demonstration")
  wait(0.5)
  expect(not visible(animal.game .. "CountDownImg"), "still the demonstration, before the count-in")
  expectText(animal.game .. "Score/Text", "0")
  looks.shot(shot)
end

--- Waits for the count-in of an item, then plays its `beats` beats of `perMeasure` animals a measure, pressing
--- `key` on the beats that `press` lets through. The cicadas have no demonstration and no count-in: with
--- `noCountIn` the first beat is awaited straight after the item before.
function animal.play(beats, perMeasure, key, press, shot, noCountIn)
  if not noCountIn then
    waitUntil(function() return visible(animal.game .. "CountDownImg") end, 40, "the count-in")
    waitUntil(function() return not visible(animal.game .. "CountDownImg") end, 6, "the start of the beats")
  end
  for i = 0, beats - 1 do
    local pos = i % perMeasure
    if pos == 0 and i > 0 then
      waitUntil(function() return not lit("FruitItem0") end, 4, "the next measure's animals")
    end
    waitUntil(function() return lit("FruitItem" .. pos) end, noCountIn and i == 0 and 20 or 4, "beat " .. (i + 1) .. " lighting its animal")
    if press(i) then tap(key) end
    if i == 1 and shot then
      looks.check(shot)
      screenshot(shot)
    end
  end
end

return animal
