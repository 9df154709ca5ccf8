-- The djembe (type 24): the skin plays a low note and the rim a high one, each struck with a tap; the clock ends the
-- run.
local v = require "steps.virtual_instruments"
v.strikeParts("djembe", "Djembe", { "Parts/Head", "Parts/Rim", "Parts/Head" })
