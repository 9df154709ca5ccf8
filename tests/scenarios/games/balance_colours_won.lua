-- options: --game 34
-- The colour balance, won: three rounds, the balls in the colours their data gives.
local report = require "steps.report"
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GAnswer_NewBalanceGame(Clone)/"
local pan = game .. "BalancePole/RightPan/discright"
local function ball(i) return game .. "Alldasheds/NewdashedBG" .. i .. "/NewdashedBG" .. i end
local function balance(...)
  for _, i in ipairs({ ... }) do
    wait(1.5)
    drag(ball(i), pan, 0.4)
  end
end

step "a whole note on the left: two half notes"
waitUntil(ball(2), 15, "the free balls")
looks.check "balance-colours-start"
screenshot "balance-colours-start.png"
balance(1, 2)
waitUntil(game .. "NextGame", 6, "the next button")
tap(game .. "NextGame")

step "a dotted half on the left: a half and a quarter"
waitUntil(ball(4), 5, "the second round's balls")
expect(not exists(pan .. "/used"), "the last round's balls have left the pan")
balance(2, 1)
waitUntil(game .. "NextGame", 6, "the next button")
tap(game .. "NextGame")

step "a half and a quarter on the left: a half and a quarter"
waitUntil(ball(6), 5, "the last round's balls")
balance(6)
wait(1)
looks.check "balance-colours-mid"
screenshot "balance-colours-mid.png"
balance(5)
waitUntil("GameShowScene/GameOverPanel/Card/Content", 8, "the result")
looks.check "balance-colours-won"
screenshot "balance-colours-won.png"

step "the result reached the server once"
local sent = endings.check(34, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('"score":"30"', 1, true), "three perfect rounds: " .. sent)
expect(sent:find('"raw":"{\\"resultArr\\":[1,1,1],', 1, true), "the rounds: " .. sent)
report.playedAbout(sent, 21)
