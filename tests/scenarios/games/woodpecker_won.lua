-- Woodpecker, won: the woodpecker knocks two rhythms, one a level. The child asks to hear the first again, knocks it
-- back, watches the woodpecker climb to the next branch, knocks the second, and the game is reported passed.
local endings = require "steps.endings"
local birds = require "steps.birds"
local looks = require "steps.looks"
local game = birds.pecker

step "open the woodpecker"
openCard("games", "woodpecker")
waitUntil(game .. "Rounds/status1", 15, "the level flags")
looks.check "woodpecker-start"
screenshot "woodpecker-start.png"

step "listen, and ask to hear it again"
waitUntil(function() return visible(game .. "TipButton") end, 20, "the replay button after the knocks")
tap(game .. "TipButton")
waitUntil(function() return visible(game .. "ClickImage") end, 20, "the log after the second demonstration")
looks.check "woodpecker-turn"
screenshot "woodpecker-turn.png"

step "knock the first rhythm back"
birds.knock({ 0, 1, 2 })
waitUntil(function() return visible(game .. "ResultPage/ResultButton") end, 5, "the level's result")
wait(0.6) -- the result card pops up
expectText(game .. "ResultPage/CurScore/CurScoreText", "100")
looks.check "woodpecker-level"
screenshot "woodpecker-level.png"

step "climb to the next branch"
tap(game .. "ResultPage/ResultButton")
wait(0.5)
looks.check "woodpecker-climb"
screenshot "woodpecker-climb.png"
waitUntil(function() return visible(game .. "ClickImage") end, 20, "the log of the second level")
birds.knock({ 0, 1, 1.5, 2 })
waitUntil(function() return visible(game .. "ResultPage/ResultButton") end, 5, "the second level's result")
wait(0.6)
expectText(game .. "ResultPage/CurScore/CurScoreText", "100")
tap(game .. "ResultPage/ResultButton")

step "the game is passed and reported"
waitUntil(birds.over, 10, "the game-over panel")
expect(text(birds.over):find("通关", 1, true) ~= nil, "passed: " .. text(birds.over))
local sent = endings.check(27, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
looks.check "woodpecker-result"
screenshot "woodpecker-result.png"
