-- The trumpet (type 24): holding a valve pushes it down and plays the tune, letting go lifts it and pauses the tune;
-- the clock ends the run.
local v = require "steps.virtual_instruments"
local endings = require "steps.endings"

step "open the trumpet"
v.open("virtual-trumpet", "Trumpet", "Shape/Valves/Valve1")
v.shot "virtual-trumpet-start"

step "hold a valve, let go, hold another"
hold(v.part("Trumpet", "Shape/Valves/Valve1"), 2)
wait(0.5)
hold(v.part("Trumpet", "Shape/Valves/Valve3"), 2)
v.shot "virtual-trumpet-mid"

step "the clock runs out"
v.sent("instruments-24-trumpet")
v.endCard "你演奏了4秒！" -- two holds of 2 s
endings.check(24, "won", { words = "你演奏了" })
wait(2)
v.shot "virtual-trumpet-result"
