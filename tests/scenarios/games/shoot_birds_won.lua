-- Shoot the birds, won: four monsters sit on Mi, Sol, La and Sol. The child shoots three with the right bullet and
-- misses one: over the pass mark of 60 %, but one child in a hundred shooting at random gets as many among seven
-- bullets, so the round is played again; all four right the second time, it is reported passed with a score of 4.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.shoot

step "open shoot the birds"
openCard("games", "shoot-birds")
waitUntil(game .. "GunParent/BulletGrid/Bullet1", 15, "the bullets")
expectText(game .. "CountPanel/BirdBG/AllNum", "0/4")
local clef = find(game .. "stringContentNode/celfNode")
expect(clef and clef.rect and clef.rect[1] < 100, "the clef stands at the staff's left")
-- The grid that judges the bullets has no area of its own: what a child is offered to touch is the bullets.
local offered = {}
for _, t in ipairs(__touchables()) do offered[t.name] = true end
for i = 1, 7 do expect(offered["Bullet" .. i], "bullet " .. i .. " is among what can be touched") end
looks.check "shoot-birds-start"
screenshot "shoot-birds-start.png"

step "Mi: the third bullet"
birds.shootAt(game, 1, 3)
birds.shots(game, "1/4")
looks.check "shoot-birds-right"
screenshot "shoot-birds-right.png"

step "Sol: a wrong bullet shows the right one"
birds.shootAt(game, 2, 2)
wait(0.2)
looks.check "shoot-birds-wrong"
screenshot "shoot-birds-wrong.png"
birds.shots(game, "1/4")

step "La and Sol"
birds.shootAt(game, 3, 6)
birds.shots(game, "2/4")
birds.shootAt(game, 4, 5)
birds.shots(game, "3/4")
expect(find(game .. "stringContentNode/celfNode").rect[1] == clef.rect[1], "the clef stays while the measures scroll")

step "three of four is no pass: the round is played again"
waitUntil(function() return soundEnds("gameNum2.mp3") >= 1 end, 10, "the tries-left prompt")
birds.shots(game, "0/4")
expect(#requests("mini/upload_data/") == 0, "nothing reported yet")

step "all four right"
for beat, bullet in ipairs({ 3, 5, 6, 5 }) do
  birds.shootAt(game, beat, bullet)
  birds.shots(game, beat .. "/4")
end

step "the round is passed and reported"
waitUntil(birds.over, 10, "the game-over panel")
expect(text(birds.over):find("通关", 1, true) ~= nil, "passed: " .. text(birds.over))
local sent = endings.check(1, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"score":"4"', 1, true), "four monsters shot: " .. sent)
expect(sent:find('percentage\\":1', 1, true), "four of four: " .. sent)
looks.check "shoot-birds-result"
screenshot "shoot-birds-result.png"

step "the child leaves by the card's way out: the run stays one result"
endings.leaveAfterCard(1)
