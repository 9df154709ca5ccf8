-- options: --game 37
-- The dancing line, lost: the child turns the line on the first three notes and then stops; at the next corner
-- it runs off the path and falls. The play is posted with its share (mode -1: the game offers the run again itself),
-- the card over the world says how far the line got, and its button starts the run again.
local report = require "steps.report"
local endings = require "steps.endings"
local looks = require "steps.looks"
local dance = require "steps.dance"

step "the count-down"
local start = dance.start "dance-line-lost-start"

step "three turns, then no more"
dance.tapAt(start, { dance.beats[1], dance.beats[2], dance.beats[3] })
waitUntil(function() return visible(dance.fallen) end, 10, "the fall")
wait(1)
looks.check "dance-line-lost"
screenshot "dance-line-lost.png"
expect(not visible(dance.card), "no end card over the game's own")
expect(not visible(dance.progress) and not visible("GameShowScene/PlayCtrl"),
       "the share pill and the host's pause wait under the game's card")
local shown = text(dance.fallen .. "/CorrectText")
-- The line runs off at the fourth corner, a little past the fourth note.
local percent = tonumber(shown:match("^(%d+)%%$"))
expect(percent and percent > 25 and percent < 40, "the share run: " .. shown)

step "the play was posted once, with its share"
endings.check(37, "lost")
local sent = report.sentOnce()
expect(sent:find('"completed_status":"0"', 1, true) and sent:find('"score":"' .. percent .. '"', 1, true),
       "the numbers: " .. sent)
expect(sent:find('\\"percentage\\":' .. percent, 1, true), "the record: " .. sent)

step "the card's button runs the line again from the start"
tap(dance.fallen .. "/ResultButton")
waitUntil(function() return visible(dance.countDown) end, 5, "a new count-down")
expect(not visible(dance.fallen), "the card is gone")
expect(visible(dance.progress) and visible("GameShowScene/PlayCtrl"), "the share pill and the pause are back")
expectText(dance.progress, "当前进度：0%")
