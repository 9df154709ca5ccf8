-- options: --game 8
-- The old-look choice game won: eight questions, each asked once (instruments heard among four cards, notes and
-- counts of notes among three), each answered right at once.
local choiceOld = require "steps.choice_old"
local endings = require "steps.endings"
local looks = require "steps.looks"
local p = choiceOld.at("GameShowScene/Host/")

step "the instrument question is said aloud"
local q = choiceOld.question(p, 0)
wait(4) -- the start-up advert has gone
expect(choiceOld.played("ask_instrument") >= 1, "the question is read")
looks.check "choice_old_start"
screenshot "choice_old_start.png"

step "the piano: a right card"
choiceOld.drop(p, q, "piano.svg")
expect(choiceOld.slotShows(p, "slot_right"), "the slot shows a right card")
expect(visible(p.game .. "/BGArea/RightUI"), "the mascot cheers")
expect(choiceOld.played("Right") >= 1, "the right sound")
tap(q .. "/Next")

step "the quarter note of three"
q = choiceOld.question(p, 1)
looks.check "choice_old_notes"
screenshot "choice_old_notes.png"
choiceOld.answerNotShown(q, "note_quarter.svg")
choiceOld.drop(p, q, "note_quarter.svg")
expect(choiceOld.slotShows(p, "slot_right"), "right")
tap(q .. "/Next")

step "four quarters make a whole note"
q = choiceOld.question(p, 2)
choiceOld.topicWhole(q)
choiceOld.drop(p, q, "quarters_4.svg")
expect(choiceOld.slotShows(p, "slot_right"), "right")
tap(q .. "/Next")

step "five more: the trumpet, the half note, two quarters, the violin, the whole note"
for i, card in ipairs({ "trumpet.svg", "note_half.svg", "quarters_2.svg", "violin.svg", "note_whole.svg" }) do
  q = choiceOld.question(p, i + 2)
  choiceOld.answerNotShown(q, card)
  choiceOld.topicWhole(q)
  choiceOld.drop(p, q, card)
  expect(choiceOld.slotShows(p, "slot_right"), "right: " .. card)
  tap(q .. "/Next")
end

step "all right at once: passed, every question counted"
waitUntil(function() return exists("GameOverPanel") end, 15, "the game-over panel")
local sent = endings.check(8, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('"score":"800"', 1, true), "100 a question: " .. sent)
expect(sent:find('\\"game_type\\":8', 1, true), "the type: " .. sent)
expect(sent:find('\\"resultArr\\":[1,1,1,1,1,1,1,1]', 1, true), "all right: " .. sent)
expect(sent:find('\\"percentage\\":100', 1, true), "a hundred per cent: " .. sent)
looks.check "choice_old_end"
screenshot "choice_old_end.png"
