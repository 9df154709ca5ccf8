-- options: --game 107
-- The singers on the pillars with nested sound lists, won: two singers, then three (four rounds), then four, each
-- round put in order at the first try; the record reaches the server once.
local endings = require "steps.endings"
local looks = require "steps.looks"
local pp = require "steps.put_pitch"
local game = pp.game "GAnswer_PutPitchGameNew2"

step "two singers: Do, then Sol"
pp.round(game, 2)
looks.check "put-pitch-new-start"
screenshot "put-pitch-new-start.png"
local heard = pp.listen(game)
pp.order(game, heard, { "do", "sol" })
looks.check "put-pitch-new-mid"
screenshot "put-pitch-new-mid.png"
tap(game .. "arrow")
waitUntil(function() return text(game .. "ScoreBG/scoreText") == "4" end, 5, "four points for two pillars")

step "three singers: Do, Mi, La"
pp.round(game, 3)
expectText(game .. "ScoreBG/scoreText", "4") -- the counter keeps what the run has earned
heard = pp.listen(game)
pp.order(game, heard, { "do", "mi", "la" })
tap(game .. "arrow")

step "four more rounds, each in order at once"
for _, round in ipairs({ { "mi", "sol", "la" }, { "re", "fa", "la" }, { "do", "re", "sol" }, { "do", "mi", "sol", "la" } }) do
  pp.round(game, #round)
  pp.order(game, pp.listen(game), round)
  tap(game .. "arrow")
  wait(1)
end

step "the end card and the record"
local card = pp.endCard()
wait(2)
looks.check "put-pitch-new-won"
screenshot "put-pitch-new-won.png"
expect(visible("GameShowScene/GameOverPanel/Card/Star3/On"), "three stars")
local sent = endings.check(107, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('"score":"36"', 1, true), "4, 6, 6, 6, 6 and 8 points: " .. sent)
