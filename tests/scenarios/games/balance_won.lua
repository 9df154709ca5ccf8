-- options: --game 4
-- The note balance, won: three rounds, each balanced by dragging the right note balls onto the right pan.
local report = require "steps.report"
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GAnswer_BalanceGame(Clone)/"
local pan = game .. "BalancePole/RightPan/discright"
local function ball(i) return game .. "Alldasheds/dashedBG" .. i .. "/dashedBG" .. i end

step "the first round: a half note on the left"
waitUntil(ball(1), 15, "the free balls")
wait(1.5)
looks.check "balance-start"
screenshot "balance-start.png"
drag(ball(1), pan, 0.4)
wait(1.5)
drag(ball(2), pan, 0.4)
waitUntil(game .. "resultImage", 5, "the grade")
looks.check "balance-passed"
screenshot "balance-passed.png"
waitUntil(game .. "NextGame", 5, "the next button")
tap(game .. "NextGame")

step "the second round: two quarter notes on the left, a half note balances them"
waitUntil(ball(4), 5, "the second round's balls")
wait(1.5)
drag(ball(4), pan, 0.4)
waitUntil(game .. "NextGame", 6, "the next button")
tap(game .. "NextGame")

step "the last round: a whole note on the left, a dotted half and a quarter balance it"
waitUntil(ball(5), 5, "the last round's balls")
wait(1.5)
drag(ball(2), pan, 0.4)
wait(1.5)
looks.check "balance-mid"
screenshot "balance-mid.png"
drag(ball(3), pan, 0.4)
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
expect(sent:find('"score":"30"', 1, true), "the exact result: " .. sent)
expect(sent:find('"raw":"{\\"resultArr\\":[1,1,1],', 1, true), "the rounds: " .. sent)
report.playedAbout(sent, 19)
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
expectText(over .. "Score/Value", "30")
expect(visible(over .. "Cheer") and not visible(over .. "Try"), "the mascot cheers a pass")
