-- options: --game 53
-- The fishing game strummed without a finger on the fretboard: whenever a fish is in the net the child strums the
-- open strings, G C E A, and never looks at the chord on the net. The game accepts each stopped string of a chord
-- open, one at a time, but the open strings alone are none of its chords: nothing is caught, the minute runs out
-- and the run is lost.
local endings = require "steps.endings"
local fishing = require "steps.fishing"

step "the open strings whenever a fish is in the net"
fishing.open()
fishing.strumWhileFish(function() return "open" end, 70, function() return exists(fishing.card) end)

step "the time runs out, the run lost, no fish caught"
waitUntil(fishing.card, 60, "the result card")
wait(2) -- the stars have come
local shown = endings.read()
log(("STRUMMED fishing on the open strings: %s, %d stars, score %s"):format(shown.won and "won" or "lost",
    shown.stars, tostring(shown.score)))
expect(not shown.won, "the card shows the run lost")
expect(shown.stars == 0, "no star: " .. shown.stars)
expect(text(fishing.game .. "FishTank/Score") == "0", "no fish: " .. text(fishing.game .. "FishTank/Score"))
expect(#requests("mini/upload_data/") == 1, "one report")
screenshot "fishing-strummed.png"
