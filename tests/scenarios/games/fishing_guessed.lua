-- options: --game 53
-- The fishing game guessed: whenever a fish is in the net the child strums C, F, G and A minor in turn, one after
-- another, without looking at the chord on the net. A wrong chord empties the net, so no round is ever hauled: the
-- minute runs out with no fish in the tank, and the card says so.
local endings = require "steps.endings"
local fishing = require "steps.fishing"
local game = fishing.game

step "every chord in turn while a fish is in the net"
fishing.open()
local turn, order = 0, { "C", "F", "G", "Am" }
fishing.strumWhileFish(function()
  turn = turn % #order + 1
  return order[turn]
end, 70, function() return exists(fishing.card) end)

step "the time runs out on an empty tank"
waitUntil(fishing.card, 60, "the result card")
endings.check(53, "lost")
expect(fishing.chord() == "C", "still the first round: " .. tostring(fishing.chord()))
expect(text(fishing.card):find("时间到了", 1, true), "the card says the time ran out: " .. text(fishing.card))
screenshot "fishing-guessed.png"
