-- options: --game 37
-- The dancing line, won: a tap on every note of the song turns the line at each corner, it runs the whole path,
-- the gate's doors open and the end card says so. The record reaches the server as the game gives it.
local report = require "steps.report"
local endings = require "steps.endings"
local dance = require "steps.dance"

dance.danceThrough("dance-line", dance.beats, 6)
local card = text(dance.card)
expect(card:find("跳完了整首歌", 1, true) ~= nil, "the card says the song was danced through: " .. card)

step "the result reached the server once"
endings.check(37, "won")
local sent = report.sentOnce()
expect(sent:find('"completed_status":"0"', 1, true) and sent:find('"score":"100"', 1, true), "the numbers: " .. sent)
expect(sent:find('\\"game_type\\":37', 1, true) and sent:find('\\"percentage\\":100', 1, true), "the record: " .. sent)
expect(sent:find('\\"mode\\":0', 1, true) and sent:find('\\"game_id\\":\\"\\"', 1, true), "the material's form: " .. sent)
