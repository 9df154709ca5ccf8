-- The flute (type 24): its keys glow; holding a key plays the tune, the first key stops glowing once it has played,
-- and letting go pauses the tune; the clock ends the run.
local v = require "steps.virtual_instruments"
v.holdParts { card = "flute", model = "Flute", part = function(i) return "Shape/Keys/Key" .. i end, count = 5,
              first = 3, second = 5, dark = 1 }
