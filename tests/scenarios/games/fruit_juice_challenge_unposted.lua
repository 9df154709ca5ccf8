-- The juice game (58) in a challenge, won, while something between the app and the server answers the score's post
-- with a page of its own (status 200, no reply of the API's): the child is told the score did not go up, and the
-- challenge still comes to its result.
local fruit = require "steps.fruit"
local api = require "steps.api"
fruit.at("Canvas/HomeWorkContainer/")

step "open the challenge and catch every fruit"
openCard("games", "fruit-juice-challenge")
waitUntil(fruit.game .. "ScorePanel", 30, "the game")
waitUntil("Fruit_1", 10, "the fruits on the belt")
api.fault("students/play_score", "garbled", 1)
for beat = 1, 10 do fruit.catch(beat) end

step "the post meets a page that is no answer: the child is told"
waitUntil(function() return #toasts("成绩上传失败") == 1 end, 20, "the child told the score did not go up")
waitUntil(function() return exists("ChallengeResultPanel") and visible("ChallengeResultPanel") end, 20,
          "the challenge's result")
