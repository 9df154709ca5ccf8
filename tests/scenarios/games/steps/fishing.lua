-- The fishing game on its sample: a count-down of 60 seconds, two rounds (C, then F) of two catches.
local fishing = {}
fishing.game = "GameShowScene/Host/GWait_FishingGamePrefab(Clone)/"
fishing.card = "GameShowScene/GameOverPanel/Card/Content"
fishing.strums = { C = "G4 C4 E4 C5", F = "A4 C4 F4 A4", G = "G4 D4 G4 B4", Am = "A4 C4 E4 A4" }
local game = fishing.game

--- The chord drawn on the net; while the net is hauled it hangs from the chain.
function fishing.chord()
  local resting = game .. "NetsPos/NetsDT/Nets/ChordTextBG/Text"
  if exists(resting) then return text(resting) end
  return text(game .. "NetsPos/NetsDT/CarPos/Chain/Nets/ChordTextBG/Text")
end

--- A fish swims inside the net, far enough in that a strum is heard before it leaves.
function fishing.fishInNet()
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

--- Waits for the game (opened with --game 53) and for the count of three to end.
function fishing.open()
  waitUntil(function() return exists(game .. "NetsPos") and fishing.chord() == "C" end, 20, "the net and its chord")
  waitUntil(function() return text(game .. "CountDown/Text") == "00:59" end, 15, "the count-down running")
end

--- Strums `chord` each time a fish is in the net, for `seconds` or until `done()`.
function fishing.strumWhileFish(chordOf, seconds, done)
  local untilTime = now() + seconds
  while now() < untilTime and not done() do
    if fishing.fishInNet() then strum(fishing.strums[chordOf()], 1.0) else wait(0.1) end
  end
end

return fishing
