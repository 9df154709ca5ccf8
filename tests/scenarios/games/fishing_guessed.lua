-- options: --game 53
-- The fishing game guessed: whenever a fish is in the net the child strums C, F, G and A minor in turn, one after
-- another, without looking at the chord on the net. A wrong chord empties the net, and an A minor is not taken for a
-- C, so at most a lucky pair of fish is hauled: the minute runs out, the run is lost, and the card says so with no
-- more than a star.
local endings = require "steps.endings"
local fishing = require "steps.fishing"

step "every chord in turn while a fish is in the net"
fishing.open()
local turn, order = 0, { "C", "F", "G", "Am" }
fishing.strumWhileFish(function()
  turn = turn % #order + 1
  return order[turn]
end, 70, function() return exists(fishing.card) end)

step "the time runs out, the run lost"
waitUntil(fishing.card, 60, "the result card")
wait(2) -- the stars have come
local shown = endings.read()
expect(not shown.won, "the card shows the run lost")
expect(shown.stars <= 1, "at most one star: " .. shown.stars)
expect(text(fishing.card):find("时间到了", 1, true), "the card says the time ran out: " .. text(fishing.card))
expect(#requests("mini/upload_data/") == 1, "one report")
screenshot "fishing-guessed.png"
