-- options: --game 8
-- The old-look choice game lost: in a game of eight questions each is asked once, so a wrong card moves on (the slot
-- turns coral, the right card is pointed out, no voice counts tries left); six right at once are no more than a
-- child guessing among three or four cards gets one run in a hundred or so, and the game is not passed.
local choiceOld = require "steps.choice_old"
local endings = require "steps.endings"
local looks = require "steps.looks"
local p = choiceOld.at("GameShowScene/Host/")

step "a wrong card, and the question is not asked again"
local q = choiceOld.question(p, 0)
wait(4)
choiceOld.drop(p, q, "trumpet.svg")
expect(choiceOld.slotShows(p, "slot_wrong"), "the slot shows a wrong card")
expect(visible(p.game .. "/BGArea/WrongUI"), "the mascot cheers the child on")
expect((find(choiceOld.option(q, "piano.svg")).sprite or ""):find("option_marked", 1, true), "the right card is marked")
wait(2)
expect(choiceOld.played("chance") == 0, "no tries-left voice in a game of three questions")
looks.check "choice_old_lost_mid"
screenshot "choice_old_lost_mid.png"
tap(q .. "/Next")

step "a card dropped beside the slot goes home"
q = choiceOld.question(p, 1)
local card = choiceOld.option(q, "note_half.svg")
drag(card, { by = { -200, 160 } }, 0.5)
wait(0.6)
expect(exists(card) and visible(card), "the card is back in its place")
expect(choiceOld.slotShows(p, "slot_empty"), "the slot is still empty")

step "one more wrong, the rest right; the game is lost"
choiceOld.drop(p, q, "note_quarter.svg")
tap(q .. "/Next")
q = choiceOld.question(p, 2)
choiceOld.drop(p, q, "quarters_1.svg")
expect(choiceOld.slotShows(p, "slot_wrong"), "a second wrong card")
tap(q .. "/Next")
for i, card in ipairs({ "trumpet.svg", "note_half.svg", "quarters_2.svg", "violin.svg", "note_whole.svg" }) do
  q = choiceOld.question(p, i + 2)
  choiceOld.drop(p, q, card)
  tap(q .. "/Next")
end
waitUntil(function() return exists("GameOverPanel") end, 15, "the game-over panel")
local sent = endings.check(8, "lost")
expect(sent:find('"completed_status":"2"', 1, true), "not passed: " .. sent)
expect(sent:find('"score":"600"', 1, true), "six questions right: " .. sent)
expect(sent:find('\\"resultArr\\":[0,1,0,1,1,1,1,1]', 1, true), "the first and the third wrong: " .. sent)
looks.check "choice_old_lost_end"
screenshot "choice_old_lost_end.png"
