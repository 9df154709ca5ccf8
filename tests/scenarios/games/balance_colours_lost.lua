-- options: --game 34
-- The colour balance, lost: a pause holds the clock; then nobody plays and the chances run out.
local report = require "steps.report"
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GAnswer_NewBalanceGame(Clone)/"
step "a pause holds the clock"
waitUntil(game .. "Alldasheds/NewdashedBG1/NewdashedBG1", 15, "the free balls")
wait(3)
tap "GameShowScene/PlayCtrl"
wait(0.5)
local shown = text(game .. "time/text")
wait(3)
expectText(game .. "time/text", shown)
looks.check "balance-colours-paused"
screenshot "balance-colours-paused.png"
tap "GameShowScene/PlayCtrl"
wait(2)
expect(text(game .. "time/text") ~= shown, "the clock runs again")

step "the clock runs out three times"
waitUntil("GameShowScene/GameOverPanel/Card/Content", 120, "the result")
local sent = endings.check(34, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "lost: " .. sent)
expect(sent:find('"raw":"{\\"resultArr\\":[0],', 1, true), "the rounds: " .. sent)
report.playedAbout(sent, 107)
