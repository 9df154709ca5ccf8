-- The fruit slot machine (60) tapped without listening: once the reel has stopped, the clap button ten times a
-- second until the end. Every fruit has a tap in its window, but so has the time between them, and a tap where no
-- fruit is due loses the next fruit. The round is posted not passed and the card does not praise it.
local blind = require "steps.blind"
local slot = require "steps.slot"
local p = slot.paths("SlotMachineGameLayer", "FruitsContent")
p.rowName, p.shot = "FruitsContent", "slot-machine-blind"

step "spin and stop the reel"
openCard("games", "slot-machine")
slot.spinAndStop(p, "02:00", "fruit_leaf")

step "tap the clap button ten times a second"
local taps = blind.tapUntilCard(blind.points({ p.machine .. "TouchImg" }), 0.1, 120)
expect(taps > 50, "tapped on and on: " .. taps)
screenshot "slot-machine-blind.png"

step "the round is lost"
local _, sent = blind.expectNoPraise("fruits tapped blind", 100)
expect(sent and not sent:find('"completed_status":"0"', 1, true), "posted not passed: " .. tostring(sent))
