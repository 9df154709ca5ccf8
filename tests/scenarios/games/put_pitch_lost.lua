-- options: --game 6
-- The singers on the pillars, lost: the first round is put the wrong way three times (two tries left, then one,
-- then the game moves on), the other four right; the round given up is reported (status 2) and the card says so.
local endings = require "steps.endings"
local looks = require "steps.looks"
local pp = require "steps.put_pitch"
local game = pp.game "GAnswer_PutPitchGame"

for try = 1, 3 do
  step("three singers, Sol first, try " .. try)
  pp.round(game, 3)
  local heard = pp.listen(game)
  pp.order(game, heard, { "sol", "mi", "do" })
  tap(game .. "arrow")
  waitUntil(game .. "Again", 30, "the row shown right, and the again button")
  tap(game .. "Again")
end

step "four singers, in order"
pp.round(game, 4)
local heard = pp.listen(game)
pp.order(game, heard, { "do", "re", "mi", "fa" })
looks.check "put-pitch-lost-mid"
screenshot "put-pitch-lost-mid.png"
tap(game .. "arrow")

step "three more rounds, each in order"
for _, round in ipairs({ { "re", "fa", "sol" }, { "mi", "fa", "sol" }, { "do", "mi", "fa", "sol" } }) do
  pp.round(game, #round)
  pp.order(game, pp.listen(game), round)
  tap(game .. "arrow")
  wait(1)
end

step "the end card says a round was not put right"
local card = pp.endCard()
wait(2)
looks.check "put-pitch-lost"
screenshot "put-pitch-lost.png"
local sent = endings.check(6, "lost")
expect(sent:find('"score":"28"', 1, true), "the points of the other rounds: " .. sent)
