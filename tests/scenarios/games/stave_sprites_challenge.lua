-- also: --edition main
-- Send the sprites home in a challenge (the new look, type 106): three sprites sing fa, si and la; the challenge gets
-- the game's report with mode 10, and the record still names type 29.
local endings = require "steps.endings"
local looks = require "steps.looks"
local ls = require "steps.learnstave"

step "open the challenge from its card"
openCard("games", "stave-sprites-challenge")
local game = "Canvas/HomeWorkContainer/GAnswer_NewLearnStaveGame(Clone)/"
waitUntil(function() return exists(game .. "BGImg/spriteTrans") and find(game .. "BGImg/spriteTrans").children == 3 end,
          20, "the sprites")
wait(1)
looks.check "stave-sprites-challenge-start"
screenshot "stave-sprites-challenge-start.png"

step "every sprite home"
for _, slot in ipairs({ 5, 3, 6 }) do
  waitUntil(function() return exists(ls.window(game, slot)) and visible(ls.window(game, slot)) end, 10, "window " .. slot)
  tap(ls.window(game, slot))
  wait(1.3)
end

step "the challenge's score reached the server once"
waitUntil(function() return #requests("students/play_score/10601") > 0 end, 10, "the score post")
endings.check(106, "won")
wait(1)
looks.check "stave-sprites-challenge-result"
screenshot "stave-sprites-challenge-result.png"
local sent = requests("students/play_score/10601")
expect(#sent == 1, "one score post, not " .. #sent)
expect(sent[1]:find('"completed":"0"', 1, true), "passed: " .. sent[1])
expect(sent[1]:find('"game_type":"106"', 1, true), "posted as the new look: " .. sent[1])
expect(sent[1]:find('\\"game_type\\":29', 1, true), "the record names type 29: " .. sent[1])
