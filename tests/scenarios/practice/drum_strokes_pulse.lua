-- The drum practice struck at a steady pulse of its own, a stroke every 0.7 s, a little quicker than the score's
-- beats: the strokes drift through the beats, on some of them for a while and then between two. A stroke further
-- than a sixth of a second from every beat was not struck on one, so the run earns no grade that a lesson could
-- take for a pass, and ends on the card, which praises nothing.
local blind = require "steps.blind_strokes"

step "the drum practice, a stroke every 0.7 seconds"
blind.play { card = "drum-feet", play = "Canvas/DrumGamePractice/DrumGamePanel/ButtonParent/ControllerButton",
             every = 0.7, posts = "students/play_score/41", shot = "drum_strokes_pulse" }
