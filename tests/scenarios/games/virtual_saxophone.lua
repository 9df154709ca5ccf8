-- The saxophone (type 24): its keys glow; holding a key plays the tune, the top key stops glowing once it has played,
-- and letting go pauses the tune; the clock ends the run.
local v = require "steps.virtual_instruments"
v.holdParts { card = "saxophone", model = "Saxophone", part = function(i) return "Shape/Keys/Key" .. i end, count = 4,
              first = 2, second = 4, dark = 1 }
