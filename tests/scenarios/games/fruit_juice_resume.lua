-- The juice game (58), paused right after a catch: playing on does not drop the caught fruit once more, and the next
-- fruits can still be caught.
local fruit = require "steps.fruit"
local game = fruit.game

step "catch, then pause at once"
fruit.open("fruit-juice")
fruit.catch(1)
tap("GameShowScene/PlayCtrl")
waitUntil(function() return visible("GameShowScene/Paused") end, 2, "the veil of the paused game")
wait(1)

step "play on"
tap("GameShowScene/Paused/Resume")
for _ = 1, 10 do
  frames(3)
  expect(not exists(game .. "DropUpPos/DropUp"), "the caught fruit does not fall away as well")
end
fruit.catch(2)
expectText(game .. "ScorePanel/Text", "20")
