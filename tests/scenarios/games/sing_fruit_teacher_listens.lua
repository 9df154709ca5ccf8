-- The sing fruit game (93) in a challenge with the teacher, the child only listening while the teacher sings the
-- first line of "小星星" and singing the second alone, every note right. The teacher's line is not the child's to
-- sing: it neither helps nor harms, so the child's line alone passes (60 to pass; counted over the whole song the
-- child would have had half).
local endings = require "steps.endings"
local s = require "steps.sing_fruit"
local looks = require "steps.looks"

s.at("Canvas/HomeWorkContainer/")
local game = s.game

step "open the challenge from its card"
openCard("games", "sing-fruit-teacher")
waitUntil(game .. "Bg/mnPractice/mnLayer", 30, "the score")
waitUntil(function() return visible(game .. "TeacherVideo/screen") end, 10, "the teacher's video")

step "the child listens to the teacher's line, then sings its own"
s.countIn()
-- The bar of rest and the teacher's line: seven notes, 6.65 s at 72 a minute.
sing "-:3.33 -:6.65"
looks.check "sing-fruit-listens-mid"
screenshot "sing-fruit-listens-mid.png"
sing(s.song.whole[2])

step "the challenge gets a passing score once"
local sent = endings.check(93, "won")
expect(sent:find('"game_type":"93"', 1, true), "the sing game's score: " .. sent)
local score = tonumber(sent:match('"score":"?(%d+)'))
expect(score and score >= 60, "the child's own line passes: " .. sent)
waitUntil(function() return exists("ChallengeResultPanel") and visible("ChallengeResultPanel") end, 20,
          "the challenge's result")
wait(2)
looks.check "sing-fruit-listens-result"
screenshot "sing-fruit-listens-result.png"
