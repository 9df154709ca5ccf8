-- options: --game 49
-- The eat-fish game, won: the child hums from the very first second. The shoal lines up at once, swims into the
-- conch before the big fish comes near, and the run is posted as passed with the time it took.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GWait_EatFishGamePrefab(Clone)/"

step "a hum from the first second lines the shoal up"
-- Heard from the moment the microphone opens, while the game opens.
sing "C3:2"
waitUntil(game .. "small/fish6", 10, "the shoal")
expect(visible(game .. "Microphone/heard"), "the microphone shows it hears the hum")
looks.check "eat-fish-start"
screenshot "eat-fish-start.png"

step "the shoal swims into the conch, ahead of the big fish"
sing "C3:3"
looks.check "eat-fish-mid"
screenshot "eat-fish-mid.png"
local bigX = find(game .. "bigfish").rect[1]
for i = 1, 6 do
  local fish = find(game .. "small/fish" .. i)
  expect(fish.rect[1] > bigX + 100, "fish " .. i .. " swims well ahead of the big fish")
end

step "every fish escapes: passed"
sing "C3:10"
waitUntil("GameShowScene/GameOverPanel/Card/Content", 10, "the result card")
local sent = endings.check(49, "won")
expect(sent:find('"completed_status":"0"', 1, true), "posted passed: " .. sent)
expect(sent:find('"raw":"{\\"time\\":\\"', 1, true), "the time played: " .. sent)
expect(text("GameShowScene/GameOverPanel/Card/Content"):find("你救出了6条小鱼", 1, true), "the card says six fish were saved")
wait(2) -- the stars have come
looks.check "eat-fish-won"
screenshot "eat-fish-won.png"
