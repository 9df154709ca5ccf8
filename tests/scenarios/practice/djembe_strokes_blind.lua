-- The djembe practice struck without listening, a stroke every 0.3 seconds from the count-down to the end: the
-- strokes between the beats cost the beats after them, and the run does not pass or earn an A.
local blind = require "steps.blind_strokes"

step "the djembe practice, a stroke every 0.3 seconds"
blind.play { card = "djembe-hands", play = "Canvas/DrumDjembePractice/Controls/PlayButton", every = 0.3,
             posts = "students/play_score/42", shot = "djembe_strokes_blind" }
