-- The basket game (95) tapped without looking at a slower steady rate, about once a beat but never in time with it:
-- the taps that fall between fruits lose the fruits after them, and the round is lost.
local blind = require "steps.blind"
local fruit = require "steps.fruit"

step "open the basket game"
fruit.open("fruit-basket")

step "tap the ground every 0.7 seconds"
blind.tapUntilCard({ fruit.ground }, 0.7, 90)
screenshot "fruit-basket-blind.png"

step "the round is lost"
local card, sent = blind.expectNoPraise("basket tapped blind")
expect(card.score == text(fruit.game .. "ScorePanel/Text"), "the card shows the counter's points: " .. tostring(card.score))
expect(sent and sent:find('"completed_status":"1"', 1, true), "posted not passed: " .. tostring(sent))
