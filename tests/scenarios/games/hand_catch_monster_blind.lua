-- options: --game 81
-- Catch the monsters pressed and let go without looking, both hands in turn five times a second: every monster is
-- caught, and far more let-goes land on nothing. Those count against the catches, and the run is lost.
local blind = require "steps.blind"
local pc = require "steps.percussion"
local game = pc.game "HandCatchMonsterPanel"

step "both hands in turn, on and on"
pc.start(game, "BeatOriPos", "hand-catch-blind-start")
blind.tapUntilCard(blind.points({ game .. "Buttons/Button0", game .. "Buttons/Button1" }), 0.2, 90)

step "the run is lost"
local card, sent = blind.expectNoPraise("monsters caught blind", 120)
expect(card.words:find("按错了", 1, true) ~= nil, "the card names the wrong let-goes: " .. card.words)
expect(sent and sent:find('"completed_status":"1"', 1, true), "posted not passed: " .. tostring(sent))
screenshot "hand-catch-blind.png"
