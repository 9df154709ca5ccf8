-- The sing fruit game (93) in a challenge with the teacher: the teacher's video takes the bottom of the screen, the
-- first line of "小星星" is the teacher's section and the second the child's, each with its strip and singer's head.
-- The child listens to the teacher, then sings the second line right; the challenge gets the score once, passed.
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
wait(1)
looks.check "sing-fruit-teacher-start"
screenshot "sing-fruit-teacher-start.png"

step "the teacher sings the first line, the child the second"
s.countIn()
local lines = s.song.whole
sing((lines[1]:gsub("[A-G]#?%d", "-")))
looks.check "sing-fruit-teacher-mid"
screenshot "sing-fruit-teacher-mid.png"
sing(lines[2])

step "the challenge gets the score once"
endings.check(93, "won")
