-- The birds sent home to their nests (type 31), won: two rounds of three birds, each put in order at the first try.
-- The new look reports its record, which reaches the server once.
local endings = require "steps.endings"
local looks = require "steps.looks"
local pp = require "steps.put_pitch"
local game = pp.game "GAnswer_NewPutPitchGame"

step "three birds: Do, Mi, Sol"
openCard("games", "send-birds-home")
pp.round(game, 3)
looks.check "send-birds-start"
screenshot "send-birds-start.png"
local heard = pp.listen(game)
pp.order(game, heard, { "do", "mi", "sol" })
looks.check "send-birds-mid"
screenshot "send-birds-mid.png"
tap(game .. "arrow")
waitUntil(function() return text(game .. "ScoreBG/scoreText") == "6" end, 5, "six points for three nests")

step "three birds: Re, Fa, La"
pp.round(game, 3)
heard = pp.listen(game)
pp.order(game, heard, { "re", "fa", "la" })
tap(game .. "arrow")

step "the end card and the record"
local card = pp.endCard()
wait(2)
looks.check "send-birds-won"
screenshot "send-birds-won.png"
expect(card:find("全部通关", 1, true) ~= nil, "every round put right: " .. card)
local sent = endings.check(31, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('"score":"0"', 1, true), "the new look's record carries no score: " .. sent)
