-- options: --game 4
-- The note balance, won: five rounds, each balanced straight by dragging the right note balls onto the right pan.
local report = require "steps.report"
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GAnswer_BalanceGame(Clone)/"
local pan = game .. "BalancePole/RightPan/discright"
local function ball(i) return game .. "Alldasheds/dashedBG" .. i .. "/dashedBG" .. i end

-- Each round: what lies on the left, and the free balls that balance it straight.
local rounds = {
  { "a quarter note on the left: two eighths balance it", { 2, 4 } },
  { "a half note on the left: two quarters", { 1, 3 } },
  { "a dotted half on the left: two dotted quarters", { 2, 4 } },
  { "a dotted quarter on the left: a quarter and two sixteenths", { 2, 3, 5 } },
  { "a whole note on the left: two dotted quarters and a quarter", { 1, 3, 4 } },
}
for r, round in ipairs(rounds) do
  step("round " .. r .. ", " .. round[1])
  if r == 1 then
    waitUntil(ball(5), 15, "the free balls")
    wait(1.5)
    looks.check "balance-start"
    screenshot "balance-start.png"
  else
    waitUntil(game .. "NextGame", 6, "the next button")
    tap(game .. "NextGame")
    wait(1)
    waitUntil(ball(5), 5, "the round's balls")
    wait(1.5)
  end
  for i, b in ipairs(round[2]) do
    if i > 1 then wait(1.5) end
    if r == #rounds and i == #round[2] then
      looks.check "balance-mid"
      screenshot "balance-mid.png"
    end
    drag(ball(b), pan, 0.4)
  end
  if r == 1 then
    waitUntil(game .. "resultImage", 5, "the grade")
    looks.check "balance-passed"
    screenshot "balance-passed.png"
  end
end
waitUntil("GameShowScene/GameOverPanel/Card/Content", 8, "the result")
wait(2.5) -- past the moment a passed round shows its own buttons
expect(not visible(game .. "NextGame") and not visible(game .. "Again"),
       "the round's own buttons stay hidden under the end dialog")
looks.check "balance-won"
screenshot "balance-won.png"
local clock, points = find(game .. "time"), find(game .. "score")
expect(clock and points and not clock.visible and not points.visible, "the clock and the points are not left under the card")

step "the result reached the server"
local sent = endings.check(4, "won")
expect(sent:find('"completed_status":"0"', 1, true), "the exact result: " .. sent)
expect(sent:find('"score":"50"', 1, true), "the exact result: " .. sent)
expect(sent:find('"raw":"{\\"resultArr\\":[1,1,1,1,1],', 1, true), "the rounds: " .. sent)
report.playedAbout(sent, 38)
expect(text("GameShowScene/GameOverPanel/Card/Content"):find("全部通关", 1, true) ~= nil, "the dialog says every round is passed")
expectIcon("GameShowScene/GameOverPanel/Card/RightButton/icon", "home") -- leaving shows the way home
expectIcon("GameShowScene/GameOverPanel/Card/LeftButton/icon", "again")
step "the game-over panel: three stars, the score and the mascot cheering"
local over = "GameShowScene/GameOverPanel/Card/"
for i = 1, 3 do
  waitUntil(function() return visible(over .. "Star" .. i .. "/On") end, 3, "star " .. i .. " is won")
end
-- Each star lands with its bell, one after another.
local function bells()
  local heard = {}
  for _, e in ipairs(trace("sound")) do
    local star = e.name:match("Stars/star(%d)%.mp3")
    if star then heard[#heard + 1] = star end
  end
  return table.concat(heard, " ")
end
waitUntil(function() return bells() == "1 2 3" end, 3, "a bell for each star: " .. bells())
expectText(over .. "Score/Value", "50")
expect(visible(over .. "Cheer") and not visible(over .. "Try"), "the mascot cheers a pass")
