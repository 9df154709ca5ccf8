-- The violin (type 24): the bow glows until the child first holds it; the tune sounds while the bow is held and drawn,
-- pauses when it is let go and goes on when it is held again; the clock ends the run.
local v = require "steps.virtual_instruments"
local endings = require "steps.endings"

step "open the violin"
v.open("virtual-violin", "Violin", "Shape/Bow")
expect(v.lit("Violin", "Shape/Bow"), "the bow glows: it is what to touch")
v.shot "virtual-violin-start"

step "hold the bow, let go, hold it and draw it"
hold(v.part("Violin", "Shape/Bow"), 2)
expect(not v.lit("Violin", "Shape/Bow"), "the bow stops glowing once it is played")
wait(0.5)
drag(v.part("Violin", "Shape/Bow"), { by = { 0, -80 } }, 1.5)
v.shot "virtual-violin-mid"
drag(v.part("Violin", "Shape/Bow"), { by = { 0, 80 } }, 1.5)

step "the clock runs out"
v.sent("instruments-24-violin")
v.endCard "你演奏了%d+秒！"
endings.check(24, "won", { words = "你演奏了" })
wait(2)
v.shot "virtual-violin-result"
