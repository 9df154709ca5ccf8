-- The sing fruit game (93), half sung: the second line of "小星星" comes a fourth too high, so half the notes are
-- wrong and the play stays under the pass mark of 80. Nothing is reported yet: the chick listens while the teacher
-- says that some notes were off, and the song starts again. The second play is sung right, and only it is reported.
local s = require "steps.sing_fruit"
local looks = require "steps.looks"

step "open the sing game and sing half of it right"
openCard("games", "sing-fruit")
waitUntil(s.game .. "Bg/mnPractice/mnLayer", 20, "the score")
s.countIn()
s.sing(s.song.half)

step "the announcement, then a second try"
waitUntil(function() return visible(s.game .. "Mask") end, 15, "the chick listening")
looks.check "sing-fruit-announcement"
screenshot "sing-fruit-announcement.png"
local heard = false
for _, e in ipairs(trace("sound")) do if e.name:find("not-passed", 1, true) then heard = true end end
expect(heard, "the teacher says that some notes were off")
expect(#s.reports() == 0, "the first play is not reported")
waitUntil(function() return not visible(s.game .. "Mask") end, 20, "the announcement is over")
s.countIn()

step "the second play is sung right and reported once"
s.sing(s.song.whole)
waitUntil(function() return #s.reports() > 0 end, 15, "the report")
wait(1)
local sent = s.reports()
expect(#sent == 1, "one report of the two plays, not " .. #sent)
local score = tonumber(sent[1]:match('"score":"(%d+)"'))
expect(score and score >= 80, "the second play's score: " .. sent[1])
waitUntil(function() return exists("Content") and text("Content"):find("通关", 1, true) ~= nil end, 15, "the won card")
looks.check "sing-fruit-second-won"
screenshot "sing-fruit-second-won.png"
