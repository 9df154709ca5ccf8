-- options: --game 43
-- The dancing people, won: every note is tapped on its move's button as it reaches the circle; the dancer claps,
-- snaps, kicks and stomps, five Perfects bring the flowers, and the card says every move was right.
local report = require "steps.report"
local endings = require "steps.endings"
local people = require "steps.dance_people"

step "the notes come along the lane"
local start = people.start "dancing-people-start"

step "a right move on every note"
local right = people.play(start, { shotAfter = 5, shot = "dancing-people-mid" })
expect(right == 14, "all fourteen tapped: " .. right)

step "the end card"
local card = people.endCard "dancing-people-won"
expect(card:find("跳对了14个动作，共14个", 1, true) ~= nil, "the card counts the moves: " .. card)

step "the result reached the server once"
endings.check(43, "won")
local sent = report.sentOnce()
expect(sent:find('"completed_status":"0"', 1, true) ~= nil, "the status: " .. sent)
expect(sent:find('\\"missCount\\":0', 1, true) and sent:find('\\"percentage\\":1', 1, true), "the record: " .. sent)
expect(sent:find('\\"replayTimes\\":0,\\"perfectCount\\":', 1, true) ~= nil, "the record's order: " .. sent)
