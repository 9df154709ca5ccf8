-- options: --game 81
-- Catch the monsters, lost: only every other monster is caught, half of them, which is not enough.
local endings = require "steps.endings"
local pc = require "steps.percussion"
local game = pc.game "HandCatchMonsterPanel"

step "half the monsters caught"
pc.start(game, "BeatOriPos", "hand-catch-lost-start")
local caught = pc.play(game, { container = "BeatOriPos", lineY = 170, lanes = { "Buttons/Button0", "Buttons/Button1" },
                               skip = function(n) return n % 2 == 0 end })
expect(caught == 6, "six were caught: " .. caught)

step "the end card"
local card = pc.endCard "hand-catch-lost"
expect(card:find("接住了6个小怪兽，共12个", 1, true) ~= nil, "the card says how many were caught: " .. card)

step "the result reached the server once"
local sent = endings.check(81, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "not passed: " .. sent)
expect(sent:find('"score":"50"', 1, true), "half: " .. sent)
expect(sent:find('\\"correctNoteNum\\":6,\\"wrongNoteNum\\":0,\\"missNote\\":6', 1, true), "the counts: " .. sent)
