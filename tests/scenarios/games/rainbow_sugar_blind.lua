-- Rainbow sugar (59) pressed without listening, ten times a second from the start to the end: every sugar has a
-- press in its window, but so has the row between them, and a press where no sugar is due loses the next sugar.
-- The round is posted not passed and the card does not praise it.
local blind = require "steps.blind"
local game = "GameShowScene/Host/EatRainbowSugarPrefab(Clone)/"

step "open rainbow sugar"
openCard("games", "rainbow-sugar")
waitUntil(game .. "GameContent/Content/Row/RainbowSugar-1", 15, "the sugars")
waitUntil(function() return not visible(game .. "GameContent/CountDownImg") end, 10, "the start")

step "press ten times a second"
local taps = blind.tapUntilCard(blind.points({ game .. "GameContent/Content/Animal" }), 0.1, 90)
expect(taps > 30, "pressed on and on: " .. taps)
screenshot "rainbow-sugar-blind.png"

step "the round is lost"
local card, sent = blind.expectNoPraise("sugars pressed blind")
expect(card.score == text(game .. "GameContent/Score/Text"), "the card shows the counter's points: " .. tostring(card.score))
expect(sent and sent:find('"completed_status":"1"', 1, true), "posted not passed: " .. tostring(sent))
