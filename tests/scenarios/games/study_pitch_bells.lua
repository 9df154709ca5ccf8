-- The study-pitch game (type 89) with bells: the bell of each note lights as it nears the fire; Do, Do, Sol, Sol
-- rung (two octaves above the written notes) feed the monster. The bells are listened for while the game runs, but a
-- bell heard only switches the recogniser's flag: a real bell rung by the microphone takes no note, the bells on the
-- screen do.
local study = require "steps.study_pitch"
local endings = require "steps.endings"
local looks = require "steps.looks"

step "open the game; the bells replace the keys"
openCard("games", "study-pitch-bells")
study.waitForPlay()
expect(visible(study.bell(1)) and not visible(study.game .. "/Keyboard"), "bells, no keyboard")
expect(not visible(study.toggle), "no piano switch with bells")

step "a real Do rung by the microphone takes no note"
waitUntil(function() return exists(study.game .. "/QiPaoPoint/qipao") end, 10, "the first bubble")
waitUntil(function() return not exists(study.game .. "/QiPaoPoint/qipao") end, 10, "the first note on the staff")
play "C6:0.8"
expectText(study.score, "0")

step "Do, Do, Sol, Sol"
study.answer(function() tap(study.bell(1)) end, "10", "the first Do")
looks.check "study-pitch-bells"
screenshot "study-pitch-bells.png"
study.answer(function() tap(study.bell(1)) end, "20", "the second Do")
study.answer(function() tap(study.bell(5)) end, "30", "the first Sol")
study.answer(function() tap(study.bell(5)) end, "40", "the second Sol")
waitUntil(function() return visible(study.over) end, 10, "the game-over card")
wait(1.5)
expectText(study.endScore, "100")
tap(study.over .. "/Next")
local sent = endings.check(89, "won")
expect(sent:find('"completed_status":"0","game_id":"study-pitch-bells-89"', 1, true), "the report: " .. sent)
