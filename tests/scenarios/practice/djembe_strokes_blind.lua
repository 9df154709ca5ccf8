-- The djembe practice struck without listening, a stroke every 0.3 seconds from the count-down to the end: the
-- strokes between the beats cost the beats after them, and the run does not pass or earn an A.
local blind = require "steps.blind_strokes"
local looks = require "steps.looks"
local page = "Canvas/DrumDjembePractice"

step "the djembe practice, a stroke every 0.3 seconds"
openCard("practice", "djembe-hands")
waitUntil(page .. "/Controls/PlayButton", 25, "the scene")
wait(1)
tap(page .. "/Controls/PlayButton")
blind.expectNotPraised("djembe every 0.3 s", blind.strike(0.3, "students/play_score/42"))
looks.check "djembe blind result"
screenshot "djembe_strokes_blind.png"
