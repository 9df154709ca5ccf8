-- The study-pitch game (type 89) with bells: the bell of each note lights as it nears the fire; Do, Do, Sol, Sol
-- rung (two octaves above the written notes) feed the monster, and a wrong bell first rushes nothing it can eat.
local study = require "steps.study_pitch"
local report = require "steps.report"
local looks = require "steps.looks"

step "open the game; the bells replace the keys"
openCard("games", "study-pitch-bells")
study.waitForPlay()
expect(visible(study.bell(1)) and not visible(study.game .. "/Keyboard"), "bells, no keyboard")
expect(not visible(study.toggle), "no piano switch with bells")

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
local sent = report.sentOnce()
expect(sent:find('"completed_status":"0","game_id":"study-pitch-bells-89"', 1, true), "the report: " .. sent)
waitUntil("GameShowScene/GameOverPanel/Card/Content", 10, "the card")
