-- options: --game 4
-- The note balance, lost: a whole note is too heavy for the half note on the left, and the clock runs out three
-- times; the round counts as lost and the game reports it.
local report = require "steps.report"
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GAnswer_BalanceGame(Clone)/"
local pan = game .. "BalancePole/RightPan/discright"
local function ball(i) return game .. "Alldasheds/dashedBG" .. i .. "/dashedBG" .. i end

step "a wrong ball tips the beam the other way"
waitUntil(ball(3), 15, "the free balls")
wait(1.5)
drag(ball(3), pan, 0.4)
wait(2)
looks.check "balance-wrong"
screenshot "balance-wrong.png"
expect(not visible(game .. "resultImage"), "no grade for an unbalanced beam")

step "the clock runs out three times"
waitUntil(function() return #toasts("游戏失败") > 0 end, 120, "the game lost")
waitUntil("GameShowScene/GameOverPanel/Card/Content", 5, "the result")
expect(visible("GameShowScene/GameOverPanel/Card/Try"), "the mascot cheers the child on")
expect(not visible("GameShowScene/GameOverPanel/Card/Star3/On"), "no three stars for a lost round")
expect(text("GameShowScene/GameOverPanel/Card/Content"):find("时间用完", 1, true) ~= nil, "the dialog says the time ran out")
looks.check "balance-lost"
screenshot "balance-lost.png"
expect(not visible(game .. "Alldasheds"), "the tray is put away")
expect(not visible(game .. "NextGame"), "no next round after a loss")

step "the loss reached the server once"
local sent = endings.check(4, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "the exact result: " .. sent)
expect(sent:find('"score":"0"', 1, true), "the exact result: " .. sent)
expect(sent:find('"raw":"{\\"resultArr\\":[0],', 1, true), "the rounds: " .. sent)
report.playedAbout(sent, 103)
local chances = #toasts("现在你开始吧")
expect(chances == 3, "the start and each of the two lost chances say so (" .. chances .. ")")
