-- The cello (type 24): the bow glows until the child first holds it; the tune sounds while the bow is held and drawn,
-- and pauses when it is let go; the clock ends the run.
local v = require "steps.virtual_instruments"
v.drawPart("cello", "Cello", "Shape/Bow", { 60, -60 })
