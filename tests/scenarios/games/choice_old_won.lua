-- options: --game 8
-- The old-look choice game won: the instrument question answered wrong once (the slot turns coral, the right card is
-- pointed out, a voice says two tries are left), then right; the note question right at once. Both right passes.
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

step "a wrong card: coral slot, the right card marked, two tries left"
choiceOld.drop(p, q, "trumpet.svg")
expect(choiceOld.slotShows(p, "slot_wrong"), "the slot shows a wrong card")
expect(visible(p.game .. "/BGArea/WrongUI"), "the mascot cheers the child on")
expect((find(choiceOld.option(q, "piano.svg")).sprite or ""):find("option_marked", 1, true), "the right card is marked")
wait(2)
expect(choiceOld.played("twochance") == 1, "two tries are left")
looks.check "choice_old_wrong"
screenshot "choice_old_wrong.png"
tap(q .. "/Next")

step "the same question again, answered right"
q = choiceOld.question(p, 0)
expect(choiceOld.slotShows(p, "slot_empty"), "the slot is empty again")
choiceOld.drop(p, q, "piano.svg")
expect(choiceOld.slotShows(p, "slot_right"), "the slot shows a right card")
expect(visible(p.game .. "/BGArea/RightUI"), "the mascot cheers")
expect(choiceOld.played("Right") >= 1, "the right sound")
tap(q .. "/Next")

step "the note question, answered right"
q = choiceOld.question(p, 1)
looks.check "choice_old_notes"
screenshot "choice_old_notes.png"
choiceOld.drop(p, q, "note_quarter.svg")
tap(q .. "/Next")

step "both right: passed, with both questions counted"
waitUntil(function() return exists("GameOverPanel") end, 15, "the game-over panel")
local sent = endings.check(8, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('"score":"200"', 1, true), "100 a question: " .. sent)
expect(sent:find('\\"game_type\\":8', 1, true), "the type: " .. sent)
expect(sent:find('\\"resultArr\\":[1,1]', 1, true), "both right: " .. sent)
expect(sent:find('\\"percentage\\":100', 1, true), "a hundred per cent: " .. sent)
looks.check "choice_old_end"
screenshot "choice_old_end.png"
