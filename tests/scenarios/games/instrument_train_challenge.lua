-- also: --edition main
-- The instrument train in a challenge: no colour hint shows over the train, and the first card that does not belong
-- ends the attempt; three seconds later the challenge gets the failure (status 0), nothing more is dealt, and the
-- end card says why.
local endings = require "steps.endings"
local trains = require "steps.trains"
local game = trains.challenge

step "open the challenge: two strings and a horn over the train, no level strip"
openCard("games", "instrument-train-challenge")
trains.dealt(game, { "erhu", "pipa", "suona" })
wait(4)
expect(not visible(game .. "Top/LevelGroupsPar"), "no level strip in a challenge")
trains.shot "instrument-train-challenge-start"

step "the erhu boards"
trains.board(game, "erhu")
expect(trains.filled(game .. "Train/CompartmentGroup") == 1, "one window filled")

step "the horn is no string: the attempt ends"
trains.board(game, "suona")
expect(#requests("students/play_score/2001") == 0, "nothing reported at once")
endings.check(20, "lost")
waitUntil(function() return #requests("students/play_score/2001") > 0 end, 10, "the failure reported")
local sent = requests("students/play_score/2001")
expect(#sent == 1, "one report, not " .. #sent)
expect(sent[1]:find('"completed":"0"', 1, true), "status 0: " .. sent[1])
-- The challenge's failure mark: pass_cut 1 with no parts counted, posted as the game gives it.
expect(sent[1]:find('"pass_cut":"1"', 1, true), "the failure's mark: " .. sent[1])
expect(sent[1]:find('\\"dragNum\\":2,\\"wrongNum\\":1,\\"percentage\\":50', 1, true), "two drags, one wrong: " .. sent[1])

step "the end card says why, and nothing more is dealt"
local card = "LiteracyClassResultPanel"
waitUntil(function() return exists(card) and (text(card) or ""):find("这件乐器不坐这列火车哦", 1, true) end, 10,
          "the end card")
expect(trains.card(game, "pipa") ~= nil, "the pipa still on its seat")
trains.shot "instrument-train-challenge-result"
