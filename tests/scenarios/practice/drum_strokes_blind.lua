-- The drum practice struck without listening: a stroke every quarter of a second from the count-down to the end.
-- Each beat has a stroke near it, but the strokes between the beats are heard too, and a beat struck again before
-- its own stroke counts as not played. The run does not pass, earns no A and ends on the card.
local blind = require "steps.blind_strokes"
local looks = require "steps.looks"
local panel = "Canvas/DrumGamePractice/DrumGamePanel"

step "the drum practice, a stroke every quarter second"
openCard("practice", "drum-feet")
waitUntil(panel .. "/ButtonParent/ControllerButton", 20, "the scene")
wait(1)
tap(panel .. "/ButtonParent/ControllerButton")
blind.expectNotPraised("drum every 0.25 s", blind.strike(0.25, "students/play_score/41"))
looks.check "drum blind result"
screenshot "drum_strokes_blind.png"
