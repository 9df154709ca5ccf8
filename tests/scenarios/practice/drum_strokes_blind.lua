-- The drum practice struck without listening: a stroke every quarter of a second from the count-down to the end.
-- Each beat has a stroke near it, but the strokes between the beats are heard too, and a beat struck again before
-- its own stroke counts as not played. The run does not pass, earns no A and ends on the card.
local blind = require "steps.blind_strokes"

step "the drum practice, a stroke every quarter second"
blind.play { card = "drum-feet", play = "Canvas/DrumGamePractice/DrumGamePanel/ButtonParent/ControllerButton",
             every = 0.25, posts = "students/play_score/41", shot = "drum_strokes_blind" }
