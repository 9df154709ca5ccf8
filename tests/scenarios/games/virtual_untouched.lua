-- The guitar (type 24) left untouched until the clock runs out: the same record is posted, and the card does not cheer.
local v = require "steps.virtual_instruments"
local endings = require "steps.endings"

step "open the guitar and play nothing"
v.open("virtual-guitar", "Guitar", "Shape/Strings/String1")

step "the clock runs out"
v.sent("instruments-24-guitar")
v.endCard "你还没有演奏哦"
endings.check(24, "lost")
wait(2)
v.shot "virtual-untouched-result"
