-- options: --game 37
-- The dancing line, lost: the child turns the line on the first three notes and then stops; at the next corner
-- it runs off the path and falls. The play is posted once with its share (mode -1: the game offers the run again
-- itself, so the host opens no card); the game's own end card says how far the line got, and its "再玩一次" starts
-- the run again, while a tap on the world beside it starts nothing.
local report = require "steps.report"
local endings = require "steps.endings"
local looks = require "steps.looks"
local dance = require "steps.dance"

step "the count-down"
local start = dance.start "dance-line-lost-start"

step "three turns, then no more"
dance.tapAt(start, { dance.beats[1], dance.beats[2], dance.beats[3] })
waitUntil(function() return visible(dance.card) end, 10, "the game's own end card after the fall")
local shown = endings.read()
looks.check "dance-line-lost"
screenshot "dance-line-lost.png"
expect(not visible(dance.fallen), "the end card in place of the result page")
expect(not visible(dance.progress) and not visible("GameShowScene/PlayCtrl"),
       "the share pill and the host's pause wait under the card")
expect(not shown.won and shown.stars <= 1, ("a lost card: %s, %d stars"):format(shown.won and "won" or "lost", shown.stars))
-- The line runs off at the fourth corner, a little past the fourth note.
local percent = tonumber(shown.score)
expect(percent and percent > 25 and percent < 40, "the share run: " .. tostring(shown.score))
expect(shown.words:find("掉下去了，跳完了" .. percent .. "%", 1, true), "the card names the fall: " .. shown.words)

step "the play was posted once, with its share"
endings.check(37, "lost", { score = shown.score })
local sent = report.sentOnce()
expect(sent:find('"completed_status":"0"', 1, true) and sent:find('"score":"' .. percent .. '"', 1, true),
       "the numbers: " .. sent)
expect(sent:find('\\"percentage\\":' .. percent, 1, true), "the record: " .. sent)
tap { 667, 330 }
wait(6)
expect(#requests("mini/upload_data/") == 1, "a tap beside the card starts no run: one result posted")

step "the card's again runs the line from the start"
tap "GameShowScene/GameOverPanel/Card/LeftButton"
waitUntil(function() return visible(dance.countDown) end, 5, "a new count-down")
expect(not visible(dance.card), "the card is gone")
expect(visible(dance.progress) and visible("GameShowScene/PlayCtrl"), "the share pill and the pause are back")
expectText(dance.progress, "当前进度：0%")
