-- options: --game 21
-- Body percussion played without looking: stomp, legs and clap in turn, three presses a second, from the first
-- star to the end. The presses on empty lanes outnumber the stars hit, and the card says the run was lost.
local blind = require "steps.blind"
local pc = require "steps.percussion"
local game = pc.game "BodyPercussionPanel"

step "every button in turn"
pc.start(game, "BeatOriPos", "body-percussion-blind-start")
blind.tapUntilCard(blind.points({ game .. "Buttons/Button0", game .. "Buttons/Button1", game .. "Buttons/Button2" }),
                   0.33, 90)

step "the run is lost"
local card = blind.expectNoPraise("body percussion blind")
expect(card.words:find("按错了", 1, true) ~= nil, "the card names the wrong presses: " .. card.words)
screenshot "body-percussion-blind.png"
