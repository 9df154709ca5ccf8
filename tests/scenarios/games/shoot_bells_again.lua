-- Shoot the birds with bells, played again from its card and left at once: the first run keeps its one result, and
-- the run begun again is recorded apart as left (status 3) with nothing of the first run's score or answers in it.
local endings = require "steps.endings"
local birds = require "steps.birds"
local game = birds.shootNew

step "open shoot the birds with bells"
openCard("games", "shoot-birds-bells")
waitUntil(game .. "GunParent/BulletGrid/Bullet1", 15, "the bullets")

step "Twinkle, Twinkle, every note shot"
for beat, bullet in ipairs({ 1, 1, 5, 5, 6, 6, 5, 4, 4, 3, 3, 2, 2, 1 }) do birds.shootAt(game, beat, bullet) end
birds.shots(game, "14/14")
waitUntil(birds.over, 10, "the game-over panel")
local first = requests("mini/upload_data/")[1]
waitUntil(function() return #requests("mini/upload_data/") == 1 end, 10, "the first run's result")
first = requests("mini/upload_data/")[1]
expect(first:find('"completed_status":"0"', 1, true) and first:find('"score":"14"', 1, true), "run one passed: " .. first)

step "again, then the way back at once"
tap(endings.card .. "LeftButton")
waitUntil(function() return not visible(endings.card .. "Content") end, 10, "the card put away")
waitUntil(function() return visible(endings.back) end, 10, "the way back")
wait(1)
tap(endings.back)
waitUntil(function() return __locate("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton")[1] ~= nil end, 15,
          "the home screen")
wait(4)
local sent = requests("mini/upload_data/")
expect(#sent == 2, "one result for each run, not " .. #sent)
expect(sent[1] == first, "the first run's result stands as it was posted")
local left = sent[2] or ""
expect(left:find('"completed_status":"3"', 1, true), "the second run is recorded as left: " .. left)
expect(left:find('"score":"0"', 1, true), "nothing of the first run's score: " .. left)
expect(left:find('resultArr\\":[0]', 1, true), "nor its answers: " .. left)
