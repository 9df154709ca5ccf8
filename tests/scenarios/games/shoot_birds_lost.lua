-- Shoot the birds, lost: the child shoots every monster with the wrong bullet; the game says how many tries are
-- left and starts the round again twice, and after the third miss the round is reported not passed.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.shoot

step "open shoot the birds"
openCard("games", "shoot-birds")
waitUntil(game .. "GunParent/BulletGrid/Bullet1", 15, "the bullets")

for round = 1, 3 do
  step("round " .. round .. ": every shot misses")
  for beat = 1, 8 do
    birds.shootAt(game, beat, 7)
    if round == 1 and beat == 1 then looks.shot "shoot-birds-missed" end
  end
  if round < 3 then
    local prompt = round == 1 and "gameNum2.mp3" or "gameNum1.mp3"
    waitUntil(function() return soundEnds(prompt) >= 1 end, 10, "the tries-left prompt " .. prompt)
    birds.shots(game, "0/8")
  end
end

step "the round is reported not passed"
waitUntil(birds.over, 10, "the game-over panel")
expect(text(birds.over):find("失败", 1, true) ~= nil, "not passed: " .. text(birds.over))
local sent = endings.check(1, "lost")
expect(sent:find('"completed_status":"2"', 1, true), "reported not passed: " .. sent)
expect(sent:find('"score":"0"', 1, true), "no monster shot: " .. sent)
expect(not visible(game .. "GunParent/BulletGrid/Bullet1"), "the bullets stand aside under the card")
looks.check "shoot-birds-lost"
screenshot "shoot-birds-lost.png"

step "playing again brings the staff, the monsters and the bullets back"
tap "GameShowScene/GameOverPanel/Card/LeftButton"
waitUntil(game .. "GunParent/BulletGrid/Bullet1", 15, "the bullets again")
for _, part in ipairs({ "stringContentNode/celfNode", "Scroll View", "CountPanel" }) do
  expect(visible(game .. part), part .. " is back for the new round")
end
birds.shots(game, "0/8")
looks.check "shoot-birds-again"
screenshot "shoot-birds-again.png"
