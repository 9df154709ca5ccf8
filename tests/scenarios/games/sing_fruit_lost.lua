-- The sing fruit game (93), lost: both plays are half sung, the second line of "小星星" a fourth too high. After
-- the first the teacher says that some notes were off and the song starts again; after the second the play is
-- reported once, under the pass mark, and the card says so, with the points the child saw.
local s = require "steps.sing_fruit"
local looks = require "steps.looks"
local endings = require "steps.endings"

step "open the sing game and sing half of it right"
openCard("games", "sing-fruit")
waitUntil(s.game .. "Bg/mnPractice/mnLayer", 20, "the score")
s.countIn()
s.sing(s.song.half, function()
  looks.check "sing-fruit-lost-mid"
  screenshot "sing-fruit-lost-mid.png"
end)

step "the second try is half sung as well"
waitUntil(function() return visible(s.game .. "Mask") end, 15, "the chick listening")
expect(#s.reports() == 0, "the first play is not reported")
waitUntil(function() return not visible(s.game .. "Mask") end, 20, "the announcement is over")
s.countIn()
s.sing(s.song.half)

step "the play is reported once, not passed, and the card says so"
waitUntil(function() return #s.reports() > 0 end, 15, "the report")
wait(1)
local sent = s.reports()
expect(#sent == 1, "one report of the two plays, not " .. #sent)
local score = tonumber(sent[1]:match('"score":"(%d+)"'))
expect(score and score > 0 and score < 80, "half the song's score: " .. sent[1])
local card = endings.read()
endings.nothingBeside(endings.card:sub(1, -2), endings.card:match("^(.*)/Card/$"), "sing fruit lost")
log("ENDING sing fruit lost: won=" .. tostring(card.won) .. " stars=" .. card.stars .. " score=" ..
    tostring(card.score) .. " words=" .. card.words)
expect(not card.won, "the card does not cheer")
expect(card.stars <= 1, "a lost play has at most one star: " .. card.stars)
expect(card.score == tostring(score), "the card's score is the reported one: " .. tostring(card.score))
looks.check "sing-fruit-lost"
screenshot "sing-fruit-lost.png"
