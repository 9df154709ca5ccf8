-- options: --game 112
-- Chord eggs lost: the child catches only the first four eggs; four of ten is not enough, and the failure
-- is reported once.
local game = "GameShowScene/Host/GRhythm_ChordEggWaterfall(Clone)"
local eggs = game .. "/Eggs"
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
  local n = find(eggs)
  if not n then return nil end
  for _, name in ipairs(n.childNames) do
    if name:match("_" .. id .. "$") then return eggs .. "/" .. name end
  end
end

step "the eggs begin to fall after the count-down"
waitUntil(keys .. "whiteKey_60_do", 15, "the keyboard")
screenshot "chord_eggs_lost_start.png"

local caught = 0
for id = 0, 9 do
  local path
  waitUntil(function() path = eggNamed(id); return path ~= nil and visible(path) end, 20, "egg " .. id)
  local _, line = at(eggs .. "/line_phone")
  waitUntil(function()
    local _, y = at(path)
    return y ~= nil and y - line < 90
  end, 5, "egg " .. id .. " near the line")
  if id < 4 then
    tap(keys .. firstKeys[id + 1])
    caught = caught + 1
  end
  if id == 3 then screenshot "chord_eggs_lost_mid.png" end
end

step "the run is reported once"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 20, "the report")
local sent = requests("mini/upload_data/")[1]
expect(sent:find('"score":"40"', 1, true) ~= nil, "four eggs caught: " .. sent)
screenshot "chord_eggs_lost.png"
wait(2)
expect(#requests("mini/upload_data/") == 1, "one report")
