-- The clarinet (type 24): every key glows; holding one plays the tune and that key stops glowing, letting go pauses
-- the tune and holding another goes on with it; the clock ends the run.
local v = require "steps.virtual_instruments"
v.holdParts { card = "clarinet", model = "Clarinet", part = function(i) return "Shape/Keys/Key" .. i end, count = 4,
              first = 2, second = 3, dark = 2, still = 1 }
