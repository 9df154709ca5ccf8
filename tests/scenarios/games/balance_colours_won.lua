-- options: --game 34
-- The colour balance, won: five rounds, each balanced straight, the balls in the colours their data gives.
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

-- Each round: what lies on the left, and the free balls that balance it straight.
local rounds = {
  { "a whole note on the left: a half and two quarters", { 1, 3, 5 } },
  { "a half note on the left: two quarters", { 2, 4 } },
  { "a dotted quarter on the left: a quarter and two sixteenths", { 2, 4, 5 } },
  { "a dotted half on the left: three quarters", { 1, 3, 5 } },
  { "a quarter on the left: an eighth and two sixteenths", { 1, 3, 5 } },
}
for r, round in ipairs(rounds) do
  step("round " .. r .. ", " .. round[1])
  if r == 1 then
    waitUntil(ball(5), 15, "the free balls")
    looks.check "balance-colours-start"
    screenshot "balance-colours-start.png"
  else
    waitUntil(game .. "NextGame", 6, "the next button")
    tap(game .. "NextGame")
    wait(1)
    waitUntil(ball(5), 5, "the round's balls")
    expect(not exists(pan .. "/used"), "the last round's balls have left the pan")
  end
  if r == #rounds then
    balance(table.unpack(round[2], 1, #round[2] - 1))
    wait(1)
    looks.check "balance-colours-mid"
    screenshot "balance-colours-mid.png"
    balance(round[2][#round[2]])
  else
    balance(table.unpack(round[2]))
  end
end
waitUntil("GameShowScene/GameOverPanel/Card/Content", 8, "the result")
looks.check "balance-colours-won"
screenshot "balance-colours-won.png"

step "the result reached the server once"
local sent = endings.check(34, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('"score":"50"', 1, true), "five perfect rounds: " .. sent)
expect(sent:find('"raw":"{\\"resultArr\\":[1,1,1,1,1],', 1, true), "the rounds: " .. sent)
report.playedAbout(sent, 43)
