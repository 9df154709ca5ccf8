-- The xylophone (type 24): the bar of the tune's next note glows and the mallet goes where a bar is struck; the clock
-- ends the run.
local v = require "steps.virtual_instruments"
local endings = require "steps.endings"

step "open the xylophone"
v.open("virtual-xylophone", "Xylophone", "Bars/60")
expect(v.lit("Xylophone", "Bars/60"), "the tune's first note glows")
expect(not v.lit("Xylophone", "Bars/62") and not v.lit("Xylophone", "Bars/67"), "and no other bar")
v.shot "virtual-xylophone-start"

step "strike the glowing bars"
tap(v.part("Xylophone", "Bars/60"))
wait(0.3)
tap(v.part("Xylophone", "Bars/60"))
wait(0.3)
expect(v.lit("Xylophone", "Bars/67") and not v.lit("Xylophone", "Bars/60"), "then G glows")
v.shot "virtual-xylophone-mid"
tap(v.part("Xylophone", "Bars/67"))

step "the clock runs out"
v.sent("instruments-24-xylophone")
v.endCard "你弹了3个音！"
endings.check(24, "won")
wait(2)
v.shot "virtual-xylophone-result"
