-- options: --game 8
-- The old-look choice game lost: three wrong cards use up the instrument question's tries (two left, one left, then
-- none), and the note question answered right is not enough: a game of two questions passes only with both right.
local choiceOld = require "steps.choice_old"
local endings = require "steps.endings"
local looks = require "steps.looks"
local p = choiceOld.at("GameShowScene/Host/")

step "three wrong cards"
local q = choiceOld.question(p, 0)
wait(4)
for i, card in ipairs({ "trumpet.svg", "drum.svg", "violin.svg" }) do
  choiceOld.drop(p, q, card)
  expect(choiceOld.slotShows(p, "slot_wrong"), "wrong " .. i)
  wait(2.5)
  if i == 2 then
    looks.check "choice_old_lost_mid"
    screenshot "choice_old_lost_mid.png"
  end
  tap(q .. "/Next")
  if i < 3 then q = choiceOld.question(p, 0) end
end
expect(choiceOld.played("twochance") == 1, "two tries left after the first")
expect(choiceOld.played("onechance") == 1, "one try left after the second, and no voice after the third")

step "a card dropped beside the slot goes home"
q = choiceOld.question(p, 1)
local card = choiceOld.option(q, "note_half.svg")
drag(card, { by = { -200, 160 } }, 0.5)
wait(0.6)
expect(exists(card) and visible(card), "the card is back in its place")
expect(choiceOld.slotShows(p, "slot_empty"), "the slot is still empty")

step "the note question right; the game is lost"
choiceOld.drop(p, q, "note_quarter.svg")
tap(q .. "/Next")
waitUntil(function() return exists("GameOverPanel") end, 15, "the game-over panel")
local sent = endings.check(8, "lost")
expect(sent:find('"completed_status":"2"', 1, true), "not passed: " .. sent)
expect(sent:find('"score":"100"', 1, true), "one question right: " .. sent)
expect(sent:find('\\"resultArr\\":[0,1]', 1, true), "the first wrong, the second right: " .. sent)
expect(sent:find('\\"percentage\\":50', 1, true), "half: " .. sent)
looks.check "choice_old_lost_end"
screenshot "choice_old_lost_end.png"
