-- options: --game 110
-- One note at a time (type 110) babbled at: the child runs through every note of the octave, a tenth of a second each
-- in a jumbled order, over and over, without a pause, and touches nothing. It meets every note asked for a moment and
-- holds none, so none is played: the run ends lost, with no star and no points.
local babble = require "steps.babble"
local game = "GameShowScene/Host/SinglePianoBeat(Clone)"

step "the notes come, and the child babbles"
waitUntil(game .. "/Keyboard", 15, "the keyboard")
wait(4) -- the start-up advert and the count-down
babble.playsNothing("note", "single-note-babbled-result.png")
