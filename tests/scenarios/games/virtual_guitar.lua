-- The guitar (type 24): each string plays its own note when touched, a pluck that stops as the finger moves on; the
-- child holds a string, lets go and holds another until the clock ends the run.
local v = require "steps.virtual_instruments"
local endings = require "steps.endings"

step "open the guitar"
v.open("virtual-guitar", "Guitar", "Shape/Strings/String1")
v.shot "virtual-guitar-start"

step "hold a string, let go, hold another"
hold(v.part("Guitar", "Shape/Strings/String1"), 1)
wait(0.5)
hold(v.part("Guitar", "Shape/Strings/String4"), 1)
v.shot "virtual-guitar-mid"
tap(v.part("Guitar", "Shape/Strings/String6"))

step "the clock runs out"
v.sent("instruments-24-guitar")
v.endCard "你弹了3个音！"
endings.check(24, "won")
wait(2)
v.shot "virtual-guitar-result"
