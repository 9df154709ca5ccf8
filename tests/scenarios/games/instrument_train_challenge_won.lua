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

step "the challenge's result: its one game won"
local panel = "ChallengeResultPanel"
waitUntil(function() return find(panel) ~= nil and visible(find(panel).path .. "/Card/BackButton") end, 20,
          "the challenge's result")
wait(2.5)
local card = find(panel).path .. "/Card/"
expect(visible(card .. "Cheer") and visible(card .. "Games/Game1/Right"), "the mascot cheers, a tick for the game")
expect(not visible("Canvas/PlayCtrl"), "nothing is left to pause beside the challenge's result")
trains.shot "instrument-train-challenge-won"
