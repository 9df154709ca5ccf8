-- Quaver jump, won: just before each pad comes the child makes a short sound, the frog hops over every gap, and when
-- the score has played through the round is passed and reported.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/QuaverJumpPrefab(Clone)/"

step "open quaver jump"
openCard("games", "quaver-jump")
waitUntil(game .. "GameContent/Row/QuaverLotus-1", 15, "the pads")

step "a hop before each pad"
waitUntil(function() return not visible(game .. "GameContent/CountDownIng") end, 10, "the start")
-- The frog runs over the start land first; the score starts as the land's end passes under its heels.
waitUntil(function()
  local land, frog = find(game .. "GameContent/Land").rect, find(game .. "GameContent/Player").rect
  return land[1] + land[3] <= frog[1]
end, 10, "the end of the start land")
-- The notes come every 1.67 s from 0.83 s on; each sound starts a little before its note.
play "-:0.7 C5:0.25 -:1.42 C5:0.25 -:1.42 C5:0.25 -:1.42 C5:0.25"
looks.check "quaver-jump-hop"
screenshot "quaver-jump-hop.png"
expectText(game .. "GameContent/Score/Text", "4")

step "the score plays through"
waitUntil(function() return exists("Content") and text("Content"):find("通关", 1, true) ~= nil end, 10, "the passed dialog")
local sent = endings.check(45, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
looks.check "quaver-jump-won"
screenshot "quaver-jump-won.png"
