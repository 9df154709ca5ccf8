-- Candy cannon, lost: the child fires the candy of Do at every monster; only the Do monster is fed, one of seven is
-- under the pass mark, and the round is reported not passed.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.shootNew

step "open the candy cannon"
openCard("games", "candy-notes")
waitUntil(game .. "GunParent/BulletGrid/Bullet5", 15, "the candies")

step "the candy of Do at every monster"
for beat = 1, 7 do
  birds.shootCandyAt(game, beat, 1)
  if beat == 1 then looks.shot "candy-notes-missed" end
end
birds.shots(game, "1/7")

step "the round is reported not passed"
waitUntil(birds.over, 10, "the game-over panel")
local sent = endings.check(99, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "reported not passed: " .. sent)
expect(sent:find('"score":"1"', 1, true), "one monster fed: " .. sent)
expect(sent:find('resultArr\\":[0]', 1, true), "the exercise is recorded as not passed: " .. sent)
looks.check "candy-notes-lost"
screenshot "candy-notes-lost.png"
