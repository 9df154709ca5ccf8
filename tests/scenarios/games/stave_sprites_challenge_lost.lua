-- timeout: 900
-- Send the sprites home in a challenge (type 106), lost: one sprite goes home, then the child plays on past the ten
-- minutes; the challenge gets the time-out once, as not passed.
local endings = require "steps.endings"
local looks = require "steps.looks"
local ls = require "steps.learnstave"

step "open the challenge from its card"
openCard("games", "stave-sprites-challenge")
local game = "Canvas/HomeWorkContainer/GAnswer_NewLearnStaveGame(Clone)/"
waitUntil(function() return exists(game .. "BGImg/spriteTrans") and find(game .. "BGImg/spriteTrans").children == 3 end,
          20, "the sprites")
wait(1)

step "one sprite home, then the clock runs"
waitUntil(function() return exists(ls.window(game, 5)) and visible(ls.window(game, 5)) end, 10, "window 5")
tap(ls.window(game, 5))
wait(1.3)
looks.check "stave-sprites-challenge-late"
screenshot "stave-sprites-challenge-late.png"

step "the time-out reached the server once"
waitUntil(function() return #requests("students/play_score/10601") > 0 end, 660, "the score post")
endings.check(106, "lost")
wait(1)
looks.check "stave-sprites-challenge-lost"
screenshot "stave-sprites-challenge-lost.png"
