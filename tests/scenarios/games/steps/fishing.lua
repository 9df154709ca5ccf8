-- The fishing game on its sample: a count-down of 60 seconds, two rounds (C, then F) of two catches.
local looks = require "steps.looks"
local fishing = {}

--- Plays the game in scene `scene` (the game show unless told), under its "Host".
function fishing.use(scene)
  fishing.game = scene .. "/Host/GWait_FishingGamePrefab(Clone)/"
  fishing.card = scene .. "/GameOverPanel/Card/Content"
end
fishing.use "GameShowScene"
fishing.strums = { C = "G4 C4 E4 C5", F = "A4 C4 F4 A4", G = "G4 D4 G4 B4", Am = "A4 C4 E4 A4", open = "G4 C4 E4 A4" }

--- The chord drawn on the net; while the net is hauled it hangs from the chain.
function fishing.chord()
  local resting = fishing.game .. "NetsPos/NetsDT/Nets/ChordTextBG/Text"
  if exists(resting) then return text(resting) end
  return text(fishing.game .. "NetsPos/NetsDT/CarPos/Chain/Nets/ChordTextBG/Text")
end

--- A fish swims inside the net, far enough in that a strum is heard before it leaves.
function fishing.fishInNet()
  local left = find(fishing.game .. "FishLimitPos/LeftFishingPos").rect[1]
  local right = find(fishing.game .. "FishLimitPos/RightFishingPos").rect[1]
  for _, name in ipairs(find(fishing.game .. "FishMovePos").childNames) do
    local fish = find(fishing.game .. "FishMovePos/" .. name)
    if fish.visible and fish.rect then
      local middle = fish.rect[1] + fish.rect[3] / 2
      if middle < right - 10 and middle > left + 120 then return true end
    end
  end
  return false
end

--- Waits for the game (opened with --game 53) and for the count of three to end.
function fishing.open()
  waitUntil(function() return exists(fishing.game .. "NetsPos") and fishing.chord() == "C" end, 20, "the net and its chord")
  waitUntil(function() return text(fishing.game .. "CountDown/Text") == "00:59" end, 15, "the count-down running")
end

--- Strums `chord` each time a fish is in the net, for `seconds` or until `done()`.
function fishing.strumWhileFish(chordOf, seconds, done)
  local untilTime = now() + seconds
  while now() < untilTime and not done() do
    if fishing.fishInNet() then strum(fishing.strums[chordOf()], 1.0) else wait(0.1) end
  end
end

--- Strums G for twelve seconds while the net asks for C: nothing is caught. The screen is looked at as `shot`.
function fishing.wrongChords(shot)
  fishing.strumWhileFish(function() return "G" end, 12, function() return false end)
  expectText(fishing.game .. "FishTank/Score", "0")
  expect(fishing.chord() == "C", "still the first chord")
  looks.check(shot)
  screenshot(shot .. ".png")
end

return fishing
