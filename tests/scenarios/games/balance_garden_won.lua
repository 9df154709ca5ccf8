-- options: --game 103
-- The garden balance, won: two rounds over the garden picture their data names, each balanced on the right pan.
local report = require "steps.report"
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GAnswer_BalanceNewGame(Clone)/"
local pan = game .. "BalancePole/RightPan/discright"
local function ball(i) return game .. "Alldasheds/dashedBG" .. i .. "/dashedBG" .. i end
step "a dotted half note on the left: a half and a quarter balance it"
waitUntil(ball(3), 15, "the free balls")
wait(1.5)
expect(visible(game .. "BGimage"), "the round's garden picture is shown")
looks.check "balance-garden-start"
screenshot "balance-garden-start.png"
drag(ball(1), pan, 0.4)
wait(1.5)
drag(ball(2), pan, 0.4)
waitUntil(game .. "NextGame", 6, "the next button")
looks.check "balance-garden-passed"
screenshot "balance-garden-passed.png"
tap(game .. "NextGame")

step "a half and an eighth on the left: a half and an eighth balance them"
waitUntil(ball(5), 5, "the second round's balls")
wait(1.5)
drag(ball(5), pan, 0.4)
wait(1.5)
drag(ball(4), pan, 0.4)
waitUntil("GameShowScene/GameOverPanel/Card/Content", 8, "the result")
looks.check "balance-garden-won"
screenshot "balance-garden-won.png"

step "the result reached the server once"
local sent = endings.check(103, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('"score":"20"', 1, true), "two perfect rounds: " .. sent)
expect(sent:find('"raw":"{\\"resultArr\\":[1,1],', 1, true), "the rounds: " .. sent)
report.playedAbout(sent, 13)
