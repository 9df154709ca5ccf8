-- The rhythm-instrument train (type 62) tapped without listening, on the meadow three times a second: every bell has
-- a tap in its window, but so has the meadow between them, and a tap with no bell at the line costs the next bell.
-- The run is posted not passed and the card does not praise it.
local blind = require "steps.blind"
local rt = require "steps.rhythm_train"

step "open the bells"
rt.open("instrument-bells", 4)

step "tap the meadow three times a second"
local taps = blind.tapUntilCard({ { 667, 560 } }, 0.33, 90)
expect(taps > 20, "tapped on and on: " .. taps)
screenshot "rhythm-train-blind.png"

step "the run is lost"
local _, sent = blind.expectNoPraise("bells tapped blind")
expect(sent and sent:find('"completed_status":"1"', 1, true), "posted not passed: " .. tostring(sent))
