-- Watch and follow (type 82) babbled at: the child runs through every note of the octave, a tenth of a second each in a
-- jumbled order, over and over, without a pause, and touches nothing. It meets every note asked for a moment and holds
-- none, so none is played: the run ends lost, with no star and no points.
local babble = require "steps.babble"
local move = require("steps.move_picture").at("MovePicturePlayGamePractice(Clone)")

step "the strip runs, and the child babbles"
openCard("games", "move-picture-follow")
waitUntil(move.switch, 20, "the piano switch")
wait(4) -- the start-up advert and the count-down
babble.playsNothing("note", "move-picture-babbled-result.png")
