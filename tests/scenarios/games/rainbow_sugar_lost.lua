-- Rainbow sugar, lost: the child never presses, every sugar falls off the row, and the round is reported not passed.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/EatRainbowSugarPrefab(Clone)/"

step "open rainbow sugar"
openCard("games", "rainbow-sugar")
waitUntil(game .. "GameContent/Content/Row/RainbowSugar-1", 15, "the sugars")
waitUntil(function() return not visible(game .. "GameContent/CountDownImg") end, 10, "the start")

step "no press: the sugars fall"
wait(2.5)
looks.check "rainbow-sugar-fall"
screenshot "rainbow-sugar-fall.png"
waitUntil(function() return exists("GameShowScene/GameOverPanel/Card/Content") and text("GameShowScene/GameOverPanel/Card/Content"):find("彩虹糖吃得还不够多", 1, true) ~= nil end, 12, "the end dialog, which says why")
expectText(game .. "GameContent/Score/Text", "0")
local sent = endings.check(59, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "reported not passed: " .. sent)
expect(sent:find('"Percentage\\":0', 1, true), "nothing eaten: " .. sent)
