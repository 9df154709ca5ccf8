-- Candy cannon, won: in the experience game the monsters carry the candies of Mary Had a Little Lamb (Mi Re Do Re Mi
-- Mi Mi), and only the five candies of Do to Sol lie at the cannon; the child fires the candy of the same colour at
-- six monsters and a wrong one at one, and the round (six of seven, over the pass mark of 60 %) is reported passed.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.shootNew

step "open the candy cannon"
openCard("games", "candy-notes")
waitUntil(game .. "GunParent/BulletGrid/Bullet1", 15, "the candies")
expect(visible(game .. "GunParent/BulletGrid/Bullet1") and visible(game .. "GunParent/BulletGrid/Bullet5"),
       "the candies of Do to Sol")
expect(not visible(game .. "GunParent/BulletGrid/Bullet6"), "no candy of La")
expect(not visible(game .. "GunParent/BulletGrid/Bullet1/Text"), "the candies carry no letters")
expectText(game .. "CountPanel/BirdBG/AllNum", "0/7")
-- The material dresses the time and score fields in its own pictures.
waitUntil(function() return (find(game .. "CountPanel/BirdBG").sprite or ""):find("candy-score", 1, true) end, 5,
          "the material's score picture: " .. tostring(find(game .. "CountPanel/BirdBG").sprite))
expect((find(game .. "CountPanel/TimeBG").sprite or ""):find("candy-timer", 1, true),
       "the material's time picture: " .. tostring(find(game .. "CountPanel/TimeBG").sprite))
expect(not visible(game .. "CountPanel/BirdBG/Bird"), "the picture shows what is counted; no monster over it")
looks.check "candy-notes-start"
screenshot "candy-notes-start.png"

step "Mi, Re, Do: the candies of their colours"
birds.shootCandyAt(game, 1, 3)
birds.shots(game, "1/7")
birds.shootCandyAt(game, 2, 2)
birds.shots(game, "2/7")
looks.check "candy-notes-right"
screenshot "candy-notes-right.png"
birds.shootCandyAt(game, 3, 1)
birds.shots(game, "3/7")

step "Re: a wrong candy"
birds.shootCandyAt(game, 4, 5)
wait(0.2)
birds.shots(game, "3/7")

step "Mi, Mi, Mi"
for beat = 5, 7 do birds.shootCandyAt(game, beat, 3) end
birds.shots(game, "6/7")

step "the round is passed and reported"
waitUntil(birds.over, 10, "the game-over panel")
local sent = endings.check(99, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"score":"6"', 1, true), "six monsters fed: " .. sent)
expect(sent:find('resultArr\\":[1]', 1, true), "the exercise is recorded as passed: " .. sent)
looks.check "candy-notes-result"
screenshot "candy-notes-result.png"
