-- options: --game 49
-- The eat-fish game, lost: the child stays quiet. The small fish wander, the big fish eats them one by one, the run
-- is posted as one to play again (on which the games' screen opens no card) and the game's own card says what
-- happened; playing again starts a new game that nothing of the last one reaches.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GWait_EatFishGamePrefab(Clone)/"

step "the shoal wanders while the child is quiet"
waitUntil(game .. "small/fish6", 20, "the shoal")
wait(1)
looks.check "eat-fish-quiet"
screenshot "eat-fish-quiet.png"
wait(9)
expect(not visible(game .. "Microphone/heard"), "nothing is heard")
looks.check "eat-fish-bitten"
screenshot "eat-fish-bitten.png"

step "the big fish eats every fish"
waitUntil("GameShowScene/GameOverPanel/Card/Content", 60, "the game's own card")
local sent = endings.check(49, "lost")
expect(sent:find('"completed_status":"0"', 1, true), "posted as the game gives it: " .. sent)
expect(sent:find('"raw":"{\\"time\\":\\"', 1, true), "the time played: " .. sent)
expect(text("GameShowScene/GameOverPanel/Card/Content"):find("大鱼吃掉了6条小鱼", 1, true), "the card says the fish were eaten")
wait(2) -- the stars have come
looks.check "eat-fish-lost"
screenshot "eat-fish-lost.png"

step "play again: a new game, and no second report of the last"
tap "GameShowScene/GameOverPanel/Card/LeftButton"
waitUntil(function() return not exists("GameShowScene/GameOverPanel/Card/Content") end, 5, "the card gone")
wait(3)
expect(#requests("mini/upload_data/") == 1, "the last run was reported once")
for i = 1, 6 do expect(visible(game .. "small/fish" .. i), "fish " .. i .. " is back") end
