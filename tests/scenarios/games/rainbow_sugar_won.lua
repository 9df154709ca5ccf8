-- Rainbow sugar, won: the child presses as each sugar reaches the hippo and holds for its note, so every sugar is eaten and the round is passed.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/EatRainbowSugarPrefab(Clone)/"

step "open rainbow sugar"
openCard("games", "rainbow-sugar")
waitUntil(game .. "GameContent/Content/Row/RainbowSugar-1", 15, "the sugars")
waitUntil(function() return not visible(game .. "GameContent/CountDownImg") end, 10, "the start")

step "press and hold for each sugar"
-- Quarter, half, quarter and half notes at 80 a minute, every 1.5 s from 0.75 s on. Each press is timed from the
-- start, so that the look taken after the first (real time in a window) does not make the next ones late.
local start = now()
local function at(seconds) wait(math.max(0, start + seconds - now())) end
at(0.8)
hold(game .. "GameContent/Content/Animal", 0.75)
looks.check "rainbow-sugar-eat"
screenshot "rainbow-sugar-eat.png"
at(2.3)
hold(game .. "GameContent/Content/Animal", 1.5)
at(4.55)
hold(game .. "GameContent/Content/Animal", 0.75)
at(6.05)
-- The last is let go a little early, before the music ends.
hold(game .. "GameContent/Content/Animal", 1.2)
expectText(game .. "GameContent/Score/Text", "40")

step "the round is passed and reported"
waitUntil(function() return exists("GameShowScene/GameOverPanel/Card/Content") and text("GameShowScene/GameOverPanel/Card/Content"):find("通关", 1, true) ~= nil end, 10, "the passed dialog")
local sent = endings.check(59, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"Percentage\\":100', 1, true), "every sugar eaten: " .. sent)
looks.check "rainbow-sugar-won"
screenshot "rainbow-sugar-won.png"
