-- options: --game 103
-- The garden balance, lost: a half note outweighs the quarter on the left; moved back off the pan it no longer
-- counts, and after three count-downs the round is lost.
local report = require "steps.report"
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GAnswer_BalanceNewGame(Clone)/"
local pan = game .. "BalancePole/RightPan/discright"
local function ball(i) return game .. "Alldasheds/dashedBG" .. i .. "/dashedBG" .. i end
step "a ball let go over nothing glides home"
waitUntil(ball(5), 15, "the free balls")
wait(1.5)
drag(ball(1), { 1150, 600 }, 0.4)
wait(1.5)
expect(exists(ball(1)), "the ball is back in its home slot")
expect(visible(game .. "Alldasheds"), "the round goes on")

step "too heavy, then taken off again"
drag(ball(2), pan, 0.4)
wait(2)
looks.check "balance-garden-heavy"
screenshot "balance-garden-heavy.png"
-- From the pan back to the tray: it glides home.
drag(game .. "BalancePole/RightPan/discright/used/dashedBG2", game .. "Alldasheds/dashedBG2", 0.4)
wait(2)
expect(exists(game .. "Alldasheds/dashedBG2/dashedBG2"), "the ball is home again")

step "the clock runs out three times"
waitUntil("GameShowScene/GameOverPanel/Card/Content", 120, "the result")
expect(text("GameShowScene/GameOverPanel/Card/Content"):find("时间用完", 1, true) ~= nil, "the time ran out")
looks.check "balance-garden-lost"
screenshot "balance-garden-lost.png"
local sent = endings.check(103, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "lost: " .. sent)
expect(sent:find('"raw":"{\\"resultArr\\":[0],', 1, true), "the rounds: " .. sent)
report.playedAbout(sent, 104)
