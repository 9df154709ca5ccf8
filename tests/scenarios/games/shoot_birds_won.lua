-- Shoot the birds, won: eight monsters sit on Mi, Sol, La, Sol, Mi, Re, Do and Re. The child shoots five with the
-- right bullet and misses three: over the pass mark of 60 %, but a child shooting at random among seven bullets gets
-- as many more often than the game allows, so the round is played again; all eight right the second time, it is
-- reported passed with a score of 8.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.shoot

step "open shoot the birds"
openCard("games", "shoot-birds")
waitUntil(game .. "GunParent/BulletGrid/Bullet1", 15, "the bullets")
expectText(game .. "CountPanel/BirdBG/AllNum", "0/8")
local clef = find(game .. "stringContentNode/celfNode")
expect(clef and clef.rect and clef.rect[1] < 100, "the clef stands at the staff's left")
-- The grid that judges the bullets has no area of its own: what a child is offered to touch is the bullets.
local offered = {}
for _, t in ipairs(__touchables()) do offered[t.name] = true end
for i = 1, 7 do expect(offered["Bullet" .. i], "bullet " .. i .. " is among what can be touched") end
looks.check "shoot-birds-start"
screenshot "shoot-birds-start.png"

-- The right bullet of each monster: Do is the first, Si the seventh.
local right = { 3, 5, 6, 5, 3, 2, 1, 2 }

step "Mi: the third bullet"
birds.shootAt(game, 1, 3)
birds.shots(game, "1/8")
looks.check "shoot-birds-right"
screenshot "shoot-birds-right.png"

step "Sol: a wrong bullet shows the right one"
birds.shootAt(game, 2, 2)
wait(0.2)
looks.check "shoot-birds-wrong"
screenshot "shoot-birds-wrong.png"
birds.shots(game, "1/8")

step "La, Sol missed, Mi, Re, Do, Re missed"
local hit = 1
for beat = 3, 8 do
  local miss = beat == 4 or beat == 8
  birds.shootAt(game, beat, miss and 7 or right[beat])
  if not miss then hit = hit + 1 end
  birds.shots(game, hit .. "/8")
end
expect(find(game .. "stringContentNode/celfNode").rect[1] == clef.rect[1], "the clef stays while the measures scroll")

step "five of eight is no pass: the round is played again"
waitUntil(function() return soundEnds("gameNum2.mp3") >= 1 end, 10, "the tries-left prompt")
birds.shots(game, "0/8")
expect(#requests("mini/upload_data/") == 0, "nothing reported yet")

step "all eight right"
for beat, bullet in ipairs(right) do
  birds.shootAt(game, beat, bullet)
  birds.shots(game, beat .. "/8")
end

step "the round is passed and reported"
waitUntil(birds.over, 10, "the game-over panel")
expect(text(birds.over):find("通关", 1, true) ~= nil, "passed: " .. text(birds.over))
local sent = endings.check(1, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"score":"8"', 1, true), "eight monsters shot: " .. sent)
expect(sent:find('percentage\\":1', 1, true), "eight of eight: " .. sent)
looks.check "shoot-birds-result"
screenshot "shoot-birds-result.png"

step "the child leaves by the card's way out: the run stays one result"
endings.leaveAfterCard(1)
