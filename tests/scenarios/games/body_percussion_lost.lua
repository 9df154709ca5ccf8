-- options: --game 21
-- Body percussion, lost: the child hits only the first three stars and lets the rest fall past. Status 0 is
-- posted as for every run, and the card says the run was lost and how many stars were hit.
local endings = require "steps.endings"
local pc = require "steps.percussion"
local game = pc.game "BodyPercussionPanel"
local lanes = { "Buttons/Button0", "Buttons/Button1", "Buttons/Button2" }

step "the stars start to fall after the count-down"
pc.start(game, "BeatOriPos", "body-percussion-lost-start")

step "three of twelve stars hit"
local hit, came = pc.play(game, { container = "BeatOriPos", lineY = 170, lanes = lanes,
                                  skip = function(n) return n > 3 end,
                                  shot = { after = 5, name = "body-percussion-lost-mid" } })
expect(hit == 3 and came == 12, "three of twelve: " .. hit .. " of " .. came)

step "the end card"
local card = pc.endCard "body-percussion-lost"
expect(card:find("拍对了3拍，共12拍", 1, true) ~= nil, "the card says how many were hit: " .. card)

step "the result reached the server once"
local sent = endings.check(21, "lost")
expect(sent:find('\\"correctNoteNum\\":3,', 1, true), "the counts: " .. sent)
