-- Run by the games benchmark with --game 53: whenever a fish swims into the net the chord drawn on it is strummed,
-- and the time from the strum entering the microphone to the fish landing in the net is logged on the app's clock.
local game = "GameShowScene/Host/GWait_FishingGamePrefab(Clone)/"
local strums = { C = { 67, 60, 64, 72 }, F = { 69, 60, 65, 69 } }

-- While the net is hauled it hangs from the chain.
local function chord()
  local resting = game .. "NetsPos/NetsDT/Nets/ChordTextBG/Text"
  if exists(resting) then return text(resting) end
  return text(game .. "NetsPos/NetsDT/CarPos/Chain/Nets/ChordTextBG/Text")
end
local function caught()
  local net = game .. "NetsPos/NetsDT/Nets"
  if not exists(net) then net = game .. "NetsPos/NetsDT/CarPos/Chain/Nets" end
  local n = 0
  for i = 1, 4 do n = n + find(net .. "/SliderNetPos/FishedPos/slot" .. i).children end
  return n
end
local function fishInNet()
  local left = find(game .. "FishLimitPos/LeftFishingPos").rect[1]
  local right = find(game .. "FishLimitPos/RightFishingPos").rect[1]
  for _, name in ipairs(find(game .. "FishMovePos").childNames) do
    local fish = find(game .. "FishMovePos/" .. name)
    if fish.visible and fish.rect then
      local middle = fish.rect[1] + fish.rect[3] / 2
      if middle < right - 10 and middle > left + 120 then return true end
    end
  end
  return false
end

waitUntil(function() return exists(game .. "NetsPos") and chord() == "C" end, 20, "the net")
waitUntil(function() return text(game .. "CountDown/Text") == "00:59" end, 15, "the count-down")
for round = 1, 2 do
  local asked = chord()
  for _ = 1, 2 do
    waitUntil(fishInNet, 15, "a fish in the net")
    local before, heard = caught(), now()
    local list = {}
    for j, midi in ipairs(strums[asked]) do list[j] = { midi, 1.0, 0, j < 4 and 1 or 0 } end
    __hear(list, "instrument")
    waitUntil(function() return caught() > before end, 3, "the fish caught")
    log("judged_ms " .. string.format("%.1f", (now() - heard) * 1000))
    wait(1.1)
  end
  -- The haul: the net goes up, the catch into the tank, the next chord comes and the net goes down again.
  if round == 1 then
    waitUntil(function() return chord() ~= asked end, 10, "the next chord")
    wait(2.8)
  end
end
