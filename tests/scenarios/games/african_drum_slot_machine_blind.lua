-- The African-drum slot machine (61) tapped without listening: once the reel has stopped, the clap button ten times a
-- second until the end. Every drum has a tap in its window, but so has the time between them, and a tap where no
-- drum is due loses the next drum. The round is posted not passed and the card does not praise it.
local blind = require "steps.blind"
local slot = require "steps.slot"
local p = slot.paths("AfricanDrumSlotMachineGameLayer", "NoteContent")
p.rowName, p.shot = "NoteContent", "african-drum-blind"

step "spin and stop the reel"
openCard("games", "african-drum")
slot.spinAndStop(p, "03:00", "drum_other")

step "tap the clap button ten times a second"
local taps = blind.tapUntilCard(blind.points({ p.machine .. "TouchImg" }), 0.1, 120)
expect(taps > 50, "tapped on and on: " .. taps)
screenshot "african-drum-blind.png"

step "the round is lost"
local _, sent = blind.expectNoPraise("drums tapped blind", 100)
expect(sent and not sent:find('"completed_status":"0"', 1, true), "posted not passed: " .. tostring(sent))
