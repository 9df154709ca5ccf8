-- Catching the chord eggs of the sample as they fall: the child presses the key of an egg's first note as the egg
-- comes down to the line, and a chord then sounds by itself.
local looks = require "steps.looks"
local eggs = {}

local game = "GameShowScene/Host/GRhythm_ChordEggWaterfall(Clone)"
local content = game .. "/Eggs"
local keys = game .. "/Keyboard/"
-- The first note of each egg of the sample, in the order they fall: C, E, G, F, A, F, G, D, B, C.
local firstKeys = { "whiteKey_60_do", "whiteKey_64_mi", "whiteKey_67_sol", "whiteKey_53_fa", "whiteKey_69_la",
                    "whiteKey_65_fa", "whiteKey_55_sol", "whiteKey_62_re", "whiteKey_59_ti", "whiteKey_60_do" }

-- Where a node is on the screen, whether or not it takes a touch.
local function at(path)
  local x, y, why = table.unpack(__locate(path))
  if x then return x, y end
  local px, py = tostring(why):match("at %((%-?[%d%.]+), (%-?[%d%.]+)%)")
  return tonumber(px), tonumber(py)
end
local function eggNamed(id)
  local n = find(content)
  if not n then return nil end
  for _, name in ipairs(n.childNames) do
    if name:match("_" .. id .. "$") then return content .. "/" .. name end
  end
end

--- Plays the ten eggs, catching those for which `catch(id)` (0 to 9) holds, with screenshots `shot`-start.png and
--- `shot`-mid.png; gives the one report sent once the eggs are done.
function eggs.play(catch, shot)
  step "the eggs begin to fall after the count-down"
  waitUntil(keys .. "whiteKey_60_do", 15, "the keyboard")
  looks.check(shot .. "-start")
  screenshot(shot .. "-start.png")
  for id = 0, 9 do
    local path
    waitUntil(function() path = eggNamed(id); return path ~= nil and visible(path) end, 20, "egg " .. id)
    local _, line = at(content .. "/line_phone")
    waitUntil(function()
      local _, y = at(path)
      return y ~= nil and y - line < 90
    end, 5, "egg " .. id .. " near the line")
    if catch(id) then tap(keys .. firstKeys[id + 1]) end
    if id == 3 then
      looks.check(shot .. "-mid")
      screenshot(shot .. "-mid.png")
    end
  end

  step "the run is reported once"
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 20, "the report")
  local sent = requests("mini/upload_data/")[1]
  return sent
end

--- After the report: no second one comes.
function eggs.reportedOnce()
  wait(2)
  expect(#requests("mini/upload_data/") == 1, "one report")
end

return eggs
