-- The African-drum slot machine (61) tapped without listening: once the reel has stopped, the clap button ten times a
-- second until the end. Every drum has a tap in its window, but so has the time between them, and a tap where no
-- drum is due loses the next drum. The round is posted not passed and the card does not praise it.
local slot = require "steps.slot"
local p = slot.paths("AfricanDrumSlotMachineGameLayer", "NoteContent")
p.rowName, p.shot = "NoteContent", "african-drum-blind"
slot.tapBlind(p, "african-drum", "03:00", "drum_other", "drums")
