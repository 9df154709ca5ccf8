-- options: --game 21
-- Body percussion: the child stomps, slaps the legs and claps as the stars reach the foot, the legs and the hands;
-- one star is let pass and one press lands on nothing. The dancer dances each hit; the hit share is reported.
local endings = require "steps.endings"
local pc = require "steps.percussion"
local game = pc.game "BodyPercussionPanel"
local lanes = { "Buttons/Button0", "Buttons/Button1", "Buttons/Button2" }

step "the stars start to fall after the count-down"
pc.start(game, "BeatOriPos", "body-percussion-start")

step "eleven of twelve stars hit, one press on nothing"
local hit, came = pc.play(game, { container = "BeatOriPos", lineY = 170, lanes = lanes, wrongAt = 3,
                                  skip = function(n) return n == 8 end,
                                  shot = { after = 5, name = "body-percussion-mid" } })
expect(hit == 11 and came == 12, "eleven of twelve: " .. hit .. " of " .. came)

step "the end card"
local card = pc.endCard "body-percussion-won"
expect(not visible(game .. "VoiceTips"), "the listen-again button waits under the card")
expect(card:find("拍对了11拍，共12拍", 1, true) ~= nil, "the card says how many were hit: " .. card)

step "the result reached the server once"
local sent = endings.check(21, "won")
expect(sent:find('"completed_status":"0"', 1, true), "status 0: " .. sent)
expect(sent:find('\\"correctNoteNum\\":11,\\"wrongNoteNum\\":1,\\"missNote\\":1', 1, true), "the counts: " .. sent)
expect(sent:find('\\"game_type\\":21', 1, true) and sent:find('\\"percentage\\":0.92', 1, true), "the share: " .. sent)
