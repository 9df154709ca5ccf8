-- Shoot the birds with bells, won: on the newer page four monsters bring Do, Re, Mi and Do; the child shoots three
-- with the bullet of their note and misses one, and the round (three of four, over the pass mark of 60 %) is
-- reported passed with a score of 3.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.shootNew

step "open shoot the birds with bells"
openCard("games", "shoot-birds-bells")
waitUntil(game .. "GunParent/BulletGrid/Bullet1", 15, "the bullets")
expectText(game .. "CountPanel/BirdBG/AllNum", "0/4")
expectText(game .. "GunParent/BulletGrid/Bullet1/Text", "C")
looks.check "shoot-bells-start"
screenshot "shoot-bells-start.png"

step "Do and Re: their bullets"
birds.shootAt(game, 1, 1)
birds.shots(game, "1/4")
birds.shootAt(game, 2, 2)
birds.shots(game, "2/4")
looks.check "shoot-bells-right"
screenshot "shoot-bells-right.png"

step "Mi: a wrong bullet"
birds.shootAt(game, 3, 5)
wait(0.2)
looks.check "shoot-bells-wrong"
screenshot "shoot-bells-wrong.png"
birds.shots(game, "2/4")

step "Do"
birds.shootAt(game, 4, 1)
birds.shots(game, "3/4")

step "the round is passed and reported"
waitUntil(birds.over, 10, "the game-over panel")
expect(text(birds.over):find("通关", 1, true) ~= nil, "passed: " .. text(birds.over))
local sent = endings.check(73, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"score":"3"', 1, true), "three monsters shot: " .. sent)
expect(sent:find('resultArr\\":[1]', 1, true), "the exercise is recorded as passed: " .. sent)
looks.check "shoot-bells-result"
screenshot "shoot-bells-result.png"
