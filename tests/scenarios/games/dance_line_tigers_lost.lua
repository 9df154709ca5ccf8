-- options: --game 36
-- The dancing line's second card (type 36), lost: two turns and then none; the line runs off the path at the third
-- corner and falls, the play is posted with its share and the game's own card offers the run again.
local report = require "steps.report"
local endings = require "steps.endings"
local looks = require "steps.looks"
local dance = require "steps.dance"

step "the count-down"
local start = dance.start "dance-tigers-lost-start"

step "two turns, then no more"
dance.tapAt(start, { dance.tigers[1], dance.tigers[2] })
waitUntil(function() return visible(dance.card) end, 10, "the game's own end card after the fall")
local shown = endings.read()
looks.check "dance-tigers-lost"
screenshot "dance-tigers-lost.png"
expect(not visible(dance.fallen), "the end card in place of the result page")
local percent = tonumber(shown.score)
expect(percent and percent > 20 and percent < 45, "the share run: " .. tostring(shown.score))

step "the play was posted once, with its share"
endings.check(36, "lost", { score = shown.score })
local sent = report.sentOnce()
expect(sent:find('"score":"' .. percent .. '"', 1, true), "the numbers: " .. sent)
expect(sent:find('\\"game_type\\":37', 1, true) and sent:find('\\"percentage\\":' .. percent, 1, true),
       "the record (the kind writes 37 for both cards): " .. sent)
