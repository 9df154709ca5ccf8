-- options: --game 43
-- The dancing people, lost: the child taps the right move on only four notes, the wrong one on two (heard, and
-- those notes are lost) and lets the rest pass; the grade stays below the one asked for and the card says how many
-- moves were right.
local report = require "steps.report"
local endings = require "steps.endings"
local people = require "steps.dance_people"

step "the notes come along the lane"
local start = people.start "dancing-people-lost-start"

step "four right, two wrong, the rest let pass"
local right = people.play(start, { skip = function(n) return n > 6 end,
                                   wrong = function(n) return n == 2 or n == 5 end,
                                   shotAfter = 5, shot = "dancing-people-lost-mid" })
expect(right == 4, "four tapped right: " .. right)
local wrongs = 0
for _, e in ipairs(trace "sound") do if e.name:find("wrong", 1, true) then wrongs = wrongs + 1 end end
expect(wrongs >= 2, "the wrong moves were heard: " .. wrongs)

step "the end card"
local card = people.endCard "dancing-people-lost"
expect(card:find("跳对了4个动作，共14个", 1, true) ~= nil, "the card counts the moves: " .. card)

step "the result reached the server once"
endings.check(43, "lost")
local sent = report.sentOnce()
expect(sent:find('\\"missCount\\":10', 1, true) and sent:find('\\"percentage\\":0.29', 1, true), "the record: " .. sent)
