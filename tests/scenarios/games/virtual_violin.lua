-- The violin (type 24): the bow glows until the child first holds it; the tune sounds while the bow is held and drawn,
-- pauses when it is let go and goes on when it is held again; the clock ends the run.
local v = require "steps.virtual_instruments"
v.drawPart("violin", "Violin", "Shape/Bow", { 0, -80 })
