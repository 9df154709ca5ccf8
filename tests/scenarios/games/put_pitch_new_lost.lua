-- options: --game 107
-- The singers on the pillars with nested sound lists, lost: the first round is put the wrong way three times (two
-- tries left, then one, then the game moves on), the other five right; the round given up is reported (status 2).
local endings = require "steps.endings"
local looks = require "steps.looks"
local pp = require "steps.put_pitch"
local game = pp.game "GAnswer_PutPitchGameNew2"

local prompts = { "twochance", "onechance" }
for try = 1, 3 do
  step("two singers, the wrong way round, try " .. try)
  pp.round(game, 2)
  local heard = pp.listen(game)
  pp.order(game, heard, { "sol", "do" })
  local before = #trace("sound")
  tap(game .. "arrow")
  waitUntil(game .. "Again", 30, "the row shown right, and the again button")
  if prompts[try] then
    local said = false
    for i = before + 1, #trace("sound") do
      if trace("sound")[i].name:find(prompts[try], 1, true) then said = true end
    end
    expect(said, "the prompt " .. prompts[try])
  end
  if try == 3 then
    looks.check "put-pitch-new-shown"
    screenshot "put-pitch-new-shown.png"
  end
  tap(game .. "Again")
end

step "three singers, in order"
pp.round(game, 3)
local heard = pp.listen(game)
pp.order(game, heard, { "do", "mi", "la" })
tap(game .. "arrow")

step "four more rounds, each in order at once"
for _, round in ipairs({ { "mi", "sol", "la" }, { "re", "fa", "la" }, { "do", "re", "sol" }, { "do", "mi", "sol", "la" } }) do
  pp.round(game, #round)
  pp.order(game, pp.listen(game), round)
  tap(game .. "arrow")
  wait(1)
end

step "the end card says a round was not put right"
local card = pp.endCard()
wait(2)
looks.check "put-pitch-new-lost"
screenshot "put-pitch-new-lost.png"
expect(card:find("有1组声音没有排对", 1, true) ~= nil, "the card tells what the child did: " .. card)
local sent = endings.check(107, "lost")
expect(sent:find('"completed_status":"2"', 1, true), "a round given up: " .. sent)
expect(sent:find('"score":"32"', 1, true), "the points of the other rounds: " .. sent)
