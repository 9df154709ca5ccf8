-- Scrolling notes, lost: the child only watches. Each note cries as it passes the ring, and so does each rest: a rest
-- counts only as part of a run the child played, so the panel shows nothing good and the try-again look, each miss
-- judged as it passed. Playing again starts the notes at once,
-- without the volcano; going on from the second play reports it as not passed, with all twenty-four missed.
local endings = require "steps.endings"
local notes = require "steps.rhythm_notes"
local looks = require "steps.looks"

step "open the game and tap nothing"
local began = now()
notes.open()
waitUntil(function() return visible(notes.game .. "NoteClip/BeatOriPos/BeatNote4/fire") end, 20, "the first missed note cries")
looks.check "rhythm-notes-lost-playing"
screenshot "rhythm-notes-lost-playing.png"
notes.result(began)
looks.check "rhythm-notes-lost-result"
screenshot "rhythm-notes-lost-result.png"
expectText(notes.panel .. "ResultScorePanel/Good/Percentage", "0")
expectText(notes.panel .. "ResultScorePanel/Miss/Percentage", "20")
expectText(notes.panel .. "Score/PassText", "0")
expect(visible(notes.panel .. "BGs/NoPassBG") and not visible(notes.panel .. "BGs/PassBG"), "the try-again look")

step "playing again starts the notes without the intro"
tap(notes.panel .. "Buttons/NoPassBtns/RestartBtn")
waitUntil(function() return not visible(notes.panel .. "Score/PassText") end, 5, "the panel gone")
waitUntil(function() return exists(notes.game .. "NoteClip/BeatOriPos/BeatNote0") end, 5, "the notes again")
expect(visible(notes.game .. "Cycles/Cycle"), "the ring stays lit")
expect(#requests("mini/upload_data/") == 0, "playing again reports nothing")

step "going on after the second play reports it"
notes.result()
tap(notes.panel .. "Buttons/NoPassBtns/ContinueBtn")
local sent = endings.check(68, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "not passed: " .. sent)
expect(sent:find('{\\"goodCount\\":0,\\"missCount\\":20,\\"replayTimes\\":1}', 1, true), "the counts: " .. sent)
