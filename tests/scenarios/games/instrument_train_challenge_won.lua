-- The instrument train in a challenge, won: every card that belongs boards its train and none that does not; the
-- challenge gets the passed attempt once.
local endings = require "steps.endings"
local trains = require "steps.trains"
local game = trains.challenge

step "open the challenge"
openCard("games", "instrument-train-challenge")
trains.dealt(game, { "erhu", "pipa", "suona" })
wait(4)

step "the strings board"
trains.board(game, "erhu")
trains.board(game, "pipa")
trains.shot "instrument-train-challenge-won-mid"

step "the next page: the guzheng boards, the flute stays"
trains.dealt(game, { "guzheng", "dizi" })
wait(1)
trains.board(game, "guzheng")

step "the challenge gets the passed attempt"
local sent = endings.check(20, "won")
expect(sent:find('\\"wrongNum\\":0,\\"percentage\\":100', 1, true), "every card right: " .. sent)
trains.shot "instrument-train-challenge-won"
