-- Woodpecker, lost: the child knocks too fast on both levels; each level scores a third or a quarter, the average
-- stays under 60 and the game is reported not passed, once, however many fingers take the last level's result.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.pecker

step "open the woodpecker"
openCard("games", "woodpecker")
for level = 1, 2 do
  step("level " .. level .. ": knocks too fast")
  waitUntil(function() return visible(game .. "ClickImage") end, 25, "the log")
  birds.knock(level == 1 and { 0, 0.4, 0.8 } or { 0, 0.4, 0.6, 0.8 })
  waitUntil(function() return visible(game .. "ResultPage/ResultButton") end, 15, "the level's result")
  wait(0.6) -- the result card pops up
  expectText(game .. "ResultPage/CurScore/CurScoreText", level == 1 and "33" or "25")
  if level == 1 then
    looks.check "woodpecker-low"
    looks.underDialog "the level's result"
    screenshot "woodpecker-low.png"
  end
  if level == 1 then
    tap(game .. "ResultPage/ResultButton")
  else
    -- Three fingers on the last level's button at once: the game goes on to its end once, and nothing of the play
    -- (the pause) comes back beside the card.
    local onward = game .. "ResultPage/ResultButton"
    press({ onward, onward, onward }, 0.1)
  end
end

step "the game is reported not passed"
waitUntil(birds.over, 10, "the game-over panel")
local sent = endings.check(27, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "reported not passed: " .. sent)
looks.check "woodpecker-lost"
screenshot "woodpecker-lost.png"
