-- Shoot the birds with bells, won: on the newer page seven monsters bring the notes of Twinkle, Twinkle (Do Do Sol
-- Sol La La Sol); the child shoots six with the bullet of their note and misses one, and the round (six of seven,
-- over the pass mark of 60 %) is reported passed with a score of 6.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.shootNew

step "open shoot the birds with bells"
openCard("games", "shoot-birds-bells")
waitUntil(game .. "GunParent/BulletGrid/Bullet1", 15, "the bullets")
expectText(game .. "CountPanel/BirdBG/AllNum", "0/7")
expectText(game .. "GunParent/BulletGrid/Bullet1/Text", "C")
looks.check "shoot-bells-start"
screenshot "shoot-bells-start.png"

step "Do, Do, Sol: their bullets"
birds.shootAt(game, 1, 1)
birds.shots(game, "1/7")
birds.shootAt(game, 2, 1)
birds.shots(game, "2/7")
birds.shootAt(game, 3, 5)
birds.shots(game, "3/7")
looks.check "shoot-bells-right"
screenshot "shoot-bells-right.png"

step "Sol: a wrong bullet"
birds.shootAt(game, 4, 3)
wait(0.2)
looks.check "shoot-bells-wrong"
screenshot "shoot-bells-wrong.png"
birds.shots(game, "3/7")

step "La, La, Sol"
birds.shootAt(game, 5, 6)
birds.shootAt(game, 6, 6)
birds.shootAt(game, 7, 5)
birds.shots(game, "6/7")

step "the round is passed and reported"
waitUntil(birds.over, 10, "the game-over panel")
expect(text(birds.over):find("通关", 1, true) ~= nil, "passed: " .. text(birds.over))
local sent = endings.check(73, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"score":"6"', 1, true), "six monsters shot: " .. sent)
expect(sent:find('resultArr\\":[1]', 1, true), "the exercise is recorded as passed: " .. sent)
looks.check "shoot-bells-result"
screenshot "shoot-bells-result.png"

step "the child leaves by the card's way out: the run stays one result"
endings.leaveAfterCard(73)
