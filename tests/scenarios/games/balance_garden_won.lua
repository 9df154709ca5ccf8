-- options: --game 103
-- The garden balance, won: five rounds over the garden picture their data names, each balanced straight on the
-- right pan.
local report = require "steps.report"
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GAnswer_BalanceNewGame(Clone)/"
local pan = game .. "BalancePole/RightPan/discright"
local function ball(i) return game .. "Alldasheds/dashedBG" .. i .. "/dashedBG" .. i end
-- Each round: what lies on the left, and the free balls that balance it straight.
local rounds = {
  { "a quarter on the left: an eighth and two sixteenths", { 1, 3, 5 } },
  { "a dotted half on the left: two dotted quarters", { 1, 3 } },
  { "a whole note on the left: a half and two quarters", { 1, 2, 4 } },
  { "a half note on the left: two quarters", { 1, 4 } },
  { "a dotted quarter on the left: a quarter and two sixteenths", { 2, 3, 5 } },
}
for r, round in ipairs(rounds) do
  step("round " .. r .. ", " .. round[1])
  if r == 1 then
    waitUntil(ball(5), 15, "the free balls")
    wait(1.5)
    expect(visible(game .. "BGimage"), "the round's garden picture is shown")
    looks.check "balance-garden-start"
    screenshot "balance-garden-start.png"
  else
    tap(game .. "NextGame")
    wait(1)
    waitUntil(ball(5), 5, "the round's balls")
    wait(1.5)
  end
  for i, b in ipairs(round[2]) do
    if i > 1 then wait(1.5) end
    drag(ball(b), pan, 0.4)
  end
  if r < #rounds then
    waitUntil(game .. "NextGame", 6, "the next button")
    if r == 1 then
      looks.check "balance-garden-passed"
      screenshot "balance-garden-passed.png"
    end
  end
end
waitUntil("GameShowScene/GameOverPanel/Card/Content", 8, "the result")
looks.check "balance-garden-won"
screenshot "balance-garden-won.png"

step "the result reached the server once"
local sent = endings.check(103, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('"score":"50"', 1, true), "five perfect rounds: " .. sent)
expect(sent:find('"raw":"{\\"resultArr\\":[1,1,1,1,1],', 1, true), "the rounds: " .. sent)
report.playedAbout(sent, 40)
