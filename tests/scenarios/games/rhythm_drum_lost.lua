-- options: --game 18
-- Rhythm drum, lost: the child taps a drum before any bubble comes, then lets every bubble pass; the card cheers the
-- child on and nothing is counted hit.
local endings = require "steps.endings"
local pc = require "steps.percussion"
local game = pc.game "GRhythm_RhythmDrumGamePrefab"

step "a tap on an empty drum, then no taps"
pc.start(game, "NoteContent", "rhythm-drum-lost-start")
tap(game .. "Drums/Lane2")
local hit = pc.play(game, { container = "NoteContent", lineY = 200, lanes = { "Drums/Lane2" },
                            skip = function() return true end })
expect(hit == 0, "nothing tapped")

step "the end card"
local card = pc.endCard "rhythm-drum-lost"
expect(card:find("敲中了0个泡泡，共12个", 1, true) ~= nil, "the card says none were hit: " .. card)

step "the result reached the server once"
local sent = endings.check(18, "lost")
expect(sent:find('"score":"0"', 1, true), "no points: " .. sent)
expect(sent:find('\\"corrent_beat\\":0,\\"wrong_beat\\":1', 1, true), "one wrong tap: " .. sent)
