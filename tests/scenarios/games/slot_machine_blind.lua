-- The fruit slot machine (60) tapped without listening: once the reel has stopped, the clap button ten times a
-- second until the end. Every fruit has a tap in its window, but so has the time between them, and a tap where no
-- fruit is due loses the next fruit. The round is posted not passed and the card does not praise it.
local slot = require "steps.slot"
local p = slot.paths("SlotMachineGameLayer", "FruitsContent")
p.rowName, p.shot = "FruitsContent", "slot-machine-blind"
slot.tapBlind(p, "slot-machine", "02:00", "fruit_leaf", "fruits")
