-- The sing fruit game (93) in a challenge with the teacher: the teacher's video takes the bottom of the screen, the
-- first line of "小星星" is the teacher's section and the second the child's, each with its strip and singer's head.
-- The child sings the first line along with the teacher and the second alone, every note right; the challenge gets
-- the score once, passed, and ends on its result.
local endings = require "steps.endings"
local s = require "steps.sing_fruit"
local looks = require "steps.looks"

s.at("Canvas/HomeWorkContainer/")
local game = s.game
local strips = game .. "Bg/mnPractice/mnLayer/content/track-0/sectionBgTipContentNode"

step "open the challenge from its card"
openCard("games", "sing-fruit-teacher")
waitUntil(game .. "Bg/mnPractice/mnLayer", 30, "the score")
waitUntil(function() return visible(game .. "TeacherVideo/screen") end, 10, "the teacher's video")
expect(find(strips).children == 2, "a strip for the teacher's line and one for the child's: " .. find(strips).children)
local video, stave = find(game .. "TeacherVideo").rect, find(game .. "Bg").rect
expect(video[2] < 1 and video[4] > 300, "the video across the bottom: " .. video[2] .. ", " .. video[4])
expect(stave[2] >= video[2] + video[4] - 1, "the stave above the video")
-- The garden keeps its shape in the low strip above the video: it covers the strip and is cut, not squashed.
local garden = find(game .. "Bg/bg").rect
expect(math.abs(garden[3] / garden[4] - 1334 / 750) < 0.01 and garden[3] >= stave[3] - 1 and garden[4] >= stave[4] - 1,
       "the garden covers the stave's strip in its own shape: " .. garden[3] .. " x " .. garden[4])
wait(1)
-- The top row holds only the way back and the pause, over the stave: the points stand beside the teacher, in the
-- video's band.
local points = find(game .. "TeacherVideo/ScorePanel").rect
expect(points[2] + points[4] <= video[2] + video[4], "the points in the video's band: " .. points[2] + points[4])
looks.check "sing-fruit-teacher-start"
screenshot "sing-fruit-teacher-start.png"

step "the child sings along with the teacher, then alone"
s.countIn()
s.sing(s.song.whole, function()
  looks.check "sing-fruit-teacher-mid"
  screenshot "sing-fruit-teacher-mid.png"
end)

step "the challenge gets the score once and shows its result"
local sent = endings.check(93, "won")
expect(sent:find('"game_type":"93"', 1, true), "the sing game's score: " .. sent)
waitUntil(function() return exists("ChallengeResultPanel") and visible("ChallengeResultPanel") end, 20,
          "the challenge's result")
wait(2)
looks.check "sing-fruit-teacher-result"
screenshot "sing-fruit-teacher-result.png"
