-- The harp (type 24): the glow between its strings shows where to sweep; a finger swept across the strings plays the
-- tune, which stops a moment after the finger leaves; the clock ends the run.
local v = require "steps.virtual_instruments"

step "open the harp"
v.open("virtual-harp", "Harp", "Shape/Strings/String1")
expect(v.lit("Harp", "Shape/HighLightArea"), "the strings' glow shows where to sweep")
v.shot "virtual-harp-start"

step "sweep the strings, let go, sweep back"
drag(v.part("Harp", "Shape/Strings/String2"), v.part("Harp", "Shape/Strings/String9"), 2)
expect(not v.lit("Harp", "Shape/HighLightArea"), "the glow goes once the harp is played")
wait(0.5)
drag(v.part("Harp", "Shape/Strings/String9"), v.part("Harp", "Shape/Strings/String3"), 2)
v.shot "virtual-harp-mid"

step "the clock runs out"
v.endHeld("virtual-harp", "instruments-24-harp")
