-- options: --game 18
-- Rhythm drum, won: the bubbles fall on five drums; ten of twelve are burst on their drum, two pass by and turn
-- grey. The hit share is reported with the counts.
local endings = require "steps.endings"
local pc = require "steps.percussion"
local game = pc.game "GRhythm_RhythmDrumGamePrefab"
local lanes = { "Drums/Lane0", "Drums/Lane1", "Drums/Lane2", "Drums/Lane3", "Drums/Lane4" }

step "the bubbles start to fall"
pc.start(game, "NoteContent", "rhythm-drum-start")

step "ten of twelve bubbles burst"
local hit, came = pc.play(game, { container = "NoteContent", lineY = 200, lanes = lanes,
                                  skip = function(n) return n == 4 or n == 9 end,
                                  shot = { after = 5, name = "rhythm-drum-mid" } })
expect(hit == 10 and came == 12, "ten of twelve: " .. hit .. " of " .. came)

step "the end card"
local card = pc.endCard "rhythm-drum-won"
expect(card:find("敲中了10个泡泡，共12个", 1, true) ~= nil, "the card says how many were hit: " .. card)

step "the result reached the server once"
local sent = endings.check(18, "won")
expect(sent:find('"completed_status":"0"', 1, true) and sent:find('"score":"83"', 1, true), "the numbers: " .. sent)
expect(sent:find('\\"total_beat\\":12,\\"corrent_beat\\":10,\\"wrong_beat\\":0', 1, true), "the counts: " .. sent)
expect(sent:find('\\"game_type\\":18', 1, true) and sent:find('\\"percentage\\":0.8333', 1, true), "the share: " .. sent)
