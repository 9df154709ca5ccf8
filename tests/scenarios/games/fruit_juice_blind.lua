-- The juice game (58) tapped without looking, four times a second from the first fruit to the end: every fruit has
-- a tap in its window, but so has the belt between them, and a tap on nothing loses the next fruit. The round is
-- posted not passed and the card does not praise it.
local blind = require "steps.blind"
local fruit = require "steps.fruit"

step "open the juice game"
fruit.open("fruit-juice")

step "tap the ground four times a second"
local taps = blind.tapUntilCard({ fruit.ground }, 0.25, 90)
expect(taps > 20, "tapped on and on: " .. taps)
screenshot "fruit-juice-blind.png"

step "the round is lost"
local card, sent = blind.expectNoPraise("juice tapped blind")
expect(card.score == text(fruit.game .. "ScorePanel/Text"), "the card shows the counter's points: " .. tostring(card.score))
expect(sent and sent:find('"completed_status":"1"', 1, true), "posted not passed: " .. tostring(sent))
