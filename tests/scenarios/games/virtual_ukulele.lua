-- The ukulele (type 24): its four strings glow; holding one plays the tune and that string stops glowing, letting go
-- pauses the tune; the clock ends the run.
local v = require "steps.virtual_instruments"
v.holdParts { card = "ukulele", model = "Ukulele", part = function(i) return "Shape/Strings/String" .. i end, count = 4,
              first = 2, second = 4, dark = 2, still = 3 }
