-- options: --game 110
-- One note at a time, won: C4 on its key, E4 an octave low, G4 left until its time is up, C5 an octave low; three
-- of four notes is 75 percent, reported once.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/SinglePianoBeat(Clone)"
local keys = game .. "/Keyboard/KeyScroll/KeyContent/PianoCom/whiteKeyGroup/"

step "the staff, the keyboard and the count-down"
waitUntil(keys .. "40-C  -小字1组", 15, "the keyboard")
wait(4) -- the start-up advert and the count-down
looks.check "single_note_start"
screenshot "single_note_start.png"
wait(1.5) -- the first note has slid in

step "C4 on its own key"
tap(keys .. "40-C  -小字1组")
expect(text(game .. "/ScorePanel/Text_Score") == "10", "ten points: " .. text(game .. "/ScorePanel/Text_Score"))
looks.check "single_note_right"
screenshot "single_note_right.png"
wait(2.5)

step "E4 an octave below"
tap(keys .. "32-E  -小字组")
expect(text(game .. "/ScorePanel/Text_Score") == "20", "twenty points")
wait(2.5)

step "G4 is left until its time is up; its key lights up meanwhile"
wait(4)
looks.check "single_note_hint"
screenshot "single_note_hint.png"
wait(3)

step "C5 an octave below ends the run"
tap(keys .. "40-C  -小字1组")
local sent = endings.check(110, "won", { score = text(game .. "/ScorePanel/Text_Score") })
expect(sent:find('"score":"75"', 1, true) ~= nil, "three of four: " .. sent)
looks.check "single_note_end"
screenshot "single_note_end.png"
wait(2)
expect(#requests("mini/upload_data/") == 1, "still one report")
