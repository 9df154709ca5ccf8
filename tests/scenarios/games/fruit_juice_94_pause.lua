-- The grape juice game (94), paused while the juicer's call plays: nothing moves while the game is paused; playing on
-- starts the call again, and once it ends the fruits ride the belt to be caught.
local fruit = require "steps.fruit"

step "pause during the juicer's call"
fruit.open("fruit-juice-94")
expect(soundEnds("start.mp3") == 0, "the call is still playing")
tap("GameShowScene/PlayCtrl")
waitUntil(function() return visible("GameShowScene/Paused") end, 2, "the veil of the paused game")
local before = find("Fruit_1").rect[1]
wait(3)
expect(find("Fruit_1").rect[1] == before, "the fruits wait: " .. before .. " then " .. find("Fruit_1").rect[1])

step "play on: the call again, then the fruits"
tap("GameShowScene/Paused/Resume")
waitUntil(function() return soundEnds("start.mp3") == 1 end, 5, "the end of the call")
wait(1)
expect(find("Fruit_1").rect[1] < before, "the fruits ride the belt")
fruit.catch(1)
expectText(fruit.game .. "ScorePanel/Text", "10")
