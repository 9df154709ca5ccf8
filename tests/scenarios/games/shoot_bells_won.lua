-- Shoot the birds with bells, won: on the newer page fourteen monsters bring the notes of Twinkle, Twinkle (Do Do
-- Sol Sol La La Sol, Fa Fa Mi Mi Re Re Do); the child shoots thirteen with the bullet of their note and misses one,
-- and the round (thirteen of fourteen, over the pass mark of 60 % and beyond what random shots reach) is reported
-- passed with a score of 13.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.shootNew

step "open shoot the birds with bells"
openCard("games", "shoot-birds-bells")
waitUntil(game .. "GunParent/BulletGrid/Bullet1", 15, "the bullets")
expectText(game .. "CountPanel/BirdBG/AllNum", "0/14")
expectText(game .. "GunParent/BulletGrid/Bullet1/Text", "C")
looks.check "shoot-bells-start"
screenshot "shoot-bells-start.png"

step "Do, Do, Sol: their bullets"
birds.shootAt(game, 1, 1)
birds.shots(game, "1/14")
birds.shootAt(game, 2, 1)
birds.shots(game, "2/14")
birds.shootAt(game, 3, 5)
birds.shots(game, "3/14")
looks.check "shoot-bells-right"
screenshot "shoot-bells-right.png"

step "Sol: a wrong bullet"
birds.shootAt(game, 4, 3)
wait(0.2)
looks.check "shoot-bells-wrong"
screenshot "shoot-bells-wrong.png"
birds.shots(game, "3/14")

step "La, La, Sol, Fa, Fa, Mi, Mi, Re, Re, Do"
for i, bullet in ipairs({ 6, 6, 5, 4, 4, 3, 3, 2, 2, 1 }) do birds.shootAt(game, 4 + i, bullet) end
birds.shots(game, "13/14")

step "the round is passed and reported"
waitUntil(birds.over, 10, "the game-over panel")
expect(text(birds.over):find("通关", 1, true) ~= nil, "passed: " .. text(birds.over))
local sent = endings.check(73, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"score":"13"', 1, true), "thirteen monsters shot: " .. sent)
expect(sent:find('resultArr\\":[1]', 1, true), "the exercise is recorded as passed: " .. sent)
looks.check "shoot-bells-result"
screenshot "shoot-bells-result.png"

step "the child leaves by the card's way out: the run stays one result"
endings.leaveAfterCard(73)
