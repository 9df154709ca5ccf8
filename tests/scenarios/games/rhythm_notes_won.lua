-- Scrolling notes, won: the child taps as every note reaches the ring. All nineteen notes are good and the rest after
-- a note passes as good, so the panel counts 20 good and none missed (the bar of rests before the first note counts
-- neither way: no note came before it to be kept), and going on reports the play as passed.
local endings = require "steps.endings"
local notes = require "steps.rhythm_notes"
local looks = require "steps.looks"

step "open the game from the games shelf; the volcano lights the ring"
notes.open()
looks.check "rhythm-notes-won-start"
screenshot "rhythm-notes-won-start.png"

step "tap every note at the ring"
local began = now()
notes.tapAll("rhythm-notes-won")
notes.result(began)
looks.check "rhythm-notes-won-result"
screenshot "rhythm-notes-won-result.png"
expectText(notes.panel .. "ResultScorePanel/Good/Percentage", "20")
expectText(notes.panel .. "ResultScorePanel/Miss/Percentage", "0")
expectText(notes.panel .. "Score/PassText", "200")
expect(visible(notes.panel .. "BGs/PassBG") and not visible(notes.panel .. "BGs/NoPassBG"), "the passed look")

step "going on reports the play"
tap(notes.panel .. "Buttons/PassBtns/ContinueBtn")
local sent = endings.check(68, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('{\\"goodCount\\":20,\\"missCount\\":0,\\"replayTimes\\":0}', 1, true), "the counts: " .. sent)
