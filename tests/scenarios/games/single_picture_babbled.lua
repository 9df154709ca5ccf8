-- One picture at a time (type 83) babbled at: the child runs through every note of the octave, a tenth of a second each
-- in a jumbled order, over and over, without a pause, and touches nothing. It meets every picture asked for a moment
-- and holds none, so none is played: the run ends lost, with no star and no points.
local babble = require "steps.babble"
local single = require "steps.single_picture"

step "the pictures come, and the child babbles"
single.open()
babble.playsNothing("picture", "single-picture-babbled-result.png")
