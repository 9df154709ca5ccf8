-- options: --game 53
-- The fishing game, won: each time a fish swims into the net the child strums the chord drawn on it, C for the
-- first round and F for the second. Two catches a round, two hauls; the tank shows 4 and the run is posted passed.
local endings = require "steps.endings"
local looks = require "steps.looks"
local fishing = require "steps.fishing"
local game = fishing.game

step "the net, its chord and the count-down"
fishing.open()
looks.check "fishing-start"
screenshot "fishing-start.png"

step "the first round: C strummed while a fish is in the net"
fishing.strumWhileFish(fishing.chord, 25, function() return fishing.chord() == "F" end)
expect(fishing.chord() == "F", "after two catches the net was hauled and F came up")
waitUntil(function() return text(game .. "FishTank/Score") == "2" end, 8, "two fish in the tank")
looks.check "fishing-mid"
screenshot "fishing-mid.png"

step "the second round: F"
fishing.strumWhileFish(function() return "F" end, 30, function() return exists(fishing.card) end)
waitUntil(fishing.card, 15, "the result card")
expectText(game .. "FishTank/Score", "4")
local clock = find(game .. "CountDown")
expect(clock and not clock.visible, "the clock is not left under the card")
local sent = endings.check(53, "won")
expect(sent:find('"completed_status":"0"', 1, true), "posted passed: " .. sent)
expect(sent:find('"score":"0"', 1, true), "the report's score stays 0: " .. sent)
expect(sent:find('"raw":"{\\"replayCount\\":0,\\"passReplayCount\\":0}"', 1, true), "the record: " .. sent)
expect(text(fishing.card):find("你钓到了4条鱼", 1, true), "the card says four fish: " .. text(fishing.card))
wait(2) -- the stars have come
looks.check "fishing-won"
screenshot "fishing-won.png"
