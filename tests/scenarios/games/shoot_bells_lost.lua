-- Shoot the birds with bells, lost: the child shoots every monster with the wrong bullet; a game from the shelf has
-- no retries, so the round is reported not passed at once, and its exercise is recorded as not passed.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.shootNew

step "open shoot the birds with bells"
openCard("games", "shoot-birds-bells")
waitUntil(game .. "GunParent/BulletGrid/Bullet1", 15, "the bullets")

step "every shot misses"
for beat = 1, 14 do
  birds.shootAt(game, beat, 7)
  if beat == 1 then looks.shot "shoot-bells-missed" end
end

step "the round is reported not passed"
waitUntil(birds.over, 10, "the game-over panel")
local sent = endings.check(73, "lost")
-- The newer page reports a round under the pass mark with status 1.
expect(sent:find('"completed_status":"1"', 1, true), "reported not passed: " .. sent)
expect(sent:find('"score":"0"', 1, true), "no monster shot: " .. sent)
expect(sent:find('resultArr\\":[0]', 1, true), "the exercise is recorded as not passed: " .. sent)
looks.check "shoot-bells-lost"
screenshot "shoot-bells-lost.png"
