-- The djembe practice knocked at random, as a child knocks on the drum without listening: one to three knocks close
-- together, then a pause, seeded. The run does not pass, earns no grade a lesson could take for a pass, and ends on
-- the card.
local blind = require "steps.blind_strokes"

step "the djembe practice, knocked at random"
blind.play { card = "djembe-hands", play = "Canvas/DrumDjembePractice/Controls/PlayButton",
             every = blind.knocks(seed()), posts = "students/play_score/42", shot = "djembe_strokes_knocks" }
