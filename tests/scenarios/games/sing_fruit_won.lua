-- The sing fruit game (93), sung right: after the count of three the child sings "小星星" through, every note in
-- time; each note sung right earns ten points, the play passes the pass mark of 80 at once (no second try), and the
-- one report says so with its score.
local s = require "steps.sing_fruit"
local looks = require "steps.looks"
local endings = require "steps.endings"

step "open the sing game"
openCard("games", "sing-fruit")
waitUntil(s.game .. "Bg/mnPractice/mnLayer", 20, "the score")
wait(1)
looks.check "sing-fruit-start"
screenshot "sing-fruit-start.png"

step "the count of three, then the song sung through"
s.countIn()
s.sing(s.song.whole, function()
  expect(s.pointsShown() >= 50, "points for the first line: " .. text(s.points))
  looks.check "sing-fruit-mid"
  screenshot "sing-fruit-mid.png"
end)

step "the play passes at once and is reported"
waitUntil(function() return #s.reports() > 0 end, 15, "the report")
wait(1)
local sent = s.reports()
expect(#sent == 1, "one report, not " .. #sent)
expect(sent[1]:find('"completed_status":"0"', 1, true), "reported: " .. sent[1])
local score = tonumber(sent[1]:match('"score":"(%d+)"'))
expect(score and score >= 80, "the score of a song sung right: " .. sent[1])
expect(not visible(s.game .. "Mask"), "no second try")
expect(s.pointsShown() >= 120, "ten points a note: " .. text(s.points))
waitUntil(function() return exists("Content") and text("Content"):find("通关", 1, true) ~= nil end, 15, "the won card")
local card = endings.read()
endings.nothingBeside(endings.card:sub(1, -2), endings.card:match("^(.*)/Card/$"), "sing fruit won")
expect(card.won and card.stars == 3 and card.score == tostring(score), "the won card, its stars landed: " ..
       tostring(card.won) .. " " .. card.stars .. " " .. tostring(card.score))
looks.check "sing-fruit-won"
screenshot "sing-fruit-won.png"
