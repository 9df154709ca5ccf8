-- options: --game 36
-- The dancing line's second card (type 36), won: "Two Tigers", a little slower; a tap on every note turns the line
-- at each corner, the gate opens and the end card says the song was danced through.
local report = require "steps.report"
local endings = require "steps.endings"
local looks = require "steps.looks"
local dance = require "steps.dance"

step "the count-down and the path"
local start = dance.start "dance-tigers-start"

step "a turn on every note"
dance.tapAt(start, dance.tigers, 7, "dance-tigers-mid")
expect(not visible(dance.fallen), "the line has not fallen")

step "the gate opens and the end card comes"
waitUntil(dance.card, 15, "the end card")
wait(2)
looks.check "dance-tigers-won"
screenshot "dance-tigers-won.png"
expectText(dance.progress, "当前进度：100%")

step "the result reached the server once"
endings.check(36, "won")
local sent = report.sentOnce()
expect(sent:find('\\"game_type\\":37', 1, true) and sent:find('\\"percentage\\":100', 1, true), "the record (the kind writes 37 for both cards): " .. sent)
