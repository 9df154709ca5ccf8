-- options: --game 55
-- The walk-home quiz guessed: every question first answered with a wrong card, then the right one. Lolo still walks
-- home, but no question earned a point, the record says status 1 and the card says how many wrong cards it took,
-- without a star.
local walkHome = require "steps.walk_home"
local endings = require "steps.endings"
local looks = require "steps.looks"
local p = walkHome.at("PanelLoloGoHome")

step "each question: a wrong card, then the right one"
for i, q in ipairs({ { cards = 3, wrong = 0, right = 1 }, { cards = 2, wrong = 0, right = 1 },
                     { cards = 3, wrong = 0, right = 2 }, { cards = 3, wrong = 0, right = 2 },
                     { cards = 2, wrong = 0, right = 1 }, { cards = 3, wrong = 0, right = 2 },
                     { cards = 3, wrong = 0, right = 1 }, { cards = 2, wrong = 0, right = 1 },
                     { cards = 3, wrong = 1, right = 0 } }) do
  walkHome.question(p, q.cards, i == 1 and nil or 10)
  if i == 1 then wait(4) end -- the start-up advert has gone
  walkHome.answer(p, q.wrong)
  expect(text(p.message) == "回答错误", "the message says wrong")
  walkHome.answer(p, q.right)
  expectText(p.score, "0")
  if i == 2 then
    looks.check "walk_home_lost_mid"
    screenshot "walk_home_lost_mid.png"
  end
end
wait(2.3)

step "the record: status 1, no points, on a card that names the wrong cards"
waitUntil(function() return exists("GameOverPanel") end, 15, "the game-over panel")
local sent = endings.check(55, "lost")
expect(sent:find('{\\"status\\":1,\\"score\\":0}', 1, true), "the record: " .. sent)
expect(text("GameShowScene/GameOverPanel/Card/Content"):find("答错9次", 1, true) ~= nil, "the card names the wrong cards")
wait(2)
looks.check "walk_home_lost_end"
screenshot "walk_home_lost_end.png"
