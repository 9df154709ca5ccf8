-- The triangle (type 24): each side rings its own note when touched, and the beater flies to the side struck; the
-- clock ends the run.
local v = require "steps.virtual_instruments"
v.strikeParts("triangle", "Triangle", { "Frame/Sides/Bottom", "Frame/Sides/Right", "Frame/Sides/Left" })
