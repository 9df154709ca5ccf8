-- The birds sent home to their nests (type 31), lost: the first round is put the wrong way three times; after each
-- try the game shows the birds in their nests and sings them, and the arrow plays the round again (after the third
-- try, the next round). The second round is right; the round given up is reported (status 2).
local endings = require "steps.endings"
local looks = require "steps.looks"
local pp = require "steps.put_pitch"
local game = pp.game "GAnswer_NewPutPitchGame"

openCard("games", "send-birds-home")
for try = 1, 3 do
  step("three birds, Sol first, try " .. try)
  pp.round(game, 3)
  local heard = pp.listen(game)
  pp.order(game, heard, { "sol", "mi", "do" })
  tap(game .. "arrow")
  waitUntil(function() return not visible(game .. "arrow") end, 3, "the row judged")
  waitUntil(game .. "arrow", 30, "the birds shown in their nests, and the arrow again")
  if try == 1 then
    looks.check "send-birds-shown"
    screenshot "send-birds-shown.png"
  end
  tap(game .. "arrow")
end

step "the second round, in order"
pp.round(game, 3)
local heard = pp.listen(game)
pp.order(game, heard, { "re", "fa", "la" })
tap(game .. "arrow")

step "the end card says a round was not put right"
local card = pp.endCard()
wait(2)
looks.check "send-birds-lost"
screenshot "send-birds-lost.png"
expect(card:find("有1组声音没有排对", 1, true) ~= nil, "the card tells what the child did: " .. card)
local sent = endings.check(31, "lost")
expect(sent:find('"completed_status":"2"', 1, true), "a round given up: " .. sent)
