-- options: --game 55
-- The walk-home quiz known: each of the nine questions answered with its right card at once. Lolo walks home, the
-- record says status 0, and the card gives three stars and the 90 points.
local walkHome = require "steps.walk_home"
local endings = require "steps.endings"
local looks = require "steps.looks"
local p = walkHome.at("PanelLoloGoHome")

step "each question: the right card at once"
for i, q in ipairs({ { cards = 3, right = 1 }, { cards = 2, right = 1 }, { cards = 3, right = 2 },
                     { cards = 3, right = 2 }, { cards = 2, right = 1 }, { cards = 3, right = 2 },
                     { cards = 3, right = 1 }, { cards = 2, right = 1 }, { cards = 3, right = 0 } }) do
  walkHome.question(p, q.cards, i == 1 and nil or 10)
  if i == 1 then wait(4) end -- the start-up advert has gone
  walkHome.answer(p, q.right)
  expect(text(p.message) == "回答正确", "the message says right")
  expectText(p.score, tostring(10 * i))
end
wait(2.3)

step "the record: status 0, 90 points, three stars"
waitUntil(function() return exists("GameOverPanel") end, 15, "the game-over panel")
local sent = endings.check(55, "won")
expect(sent:find('{\\"status\\":0,\\"score\\":90}', 1, true), "the record: " .. sent)
wait(2)
looks.check "walk_home_won_end"
screenshot "walk_home_won_end.png"
