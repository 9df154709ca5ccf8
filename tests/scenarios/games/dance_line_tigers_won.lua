-- options: --game 36
-- The dancing line's second card (type 36), won: "Two Tigers", a little slower; a tap on every note turns the line
-- at each corner, the gate opens and the end card says the song was danced through.
local report = require "steps.report"
local endings = require "steps.endings"
local dance = require "steps.dance"

dance.danceThrough("dance-tigers", dance.tigers, 7)

step "the result reached the server once"
endings.check(36, "won")
local sent = report.sentOnce()
expect(sent:find('\\"game_type\\":37', 1, true) and sent:find('\\"percentage\\":100', 1, true), "the record (the kind writes 37 for both cards): " .. sent)
