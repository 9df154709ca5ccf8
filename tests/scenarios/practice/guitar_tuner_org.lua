-- options: --edition organization --open ORGTunerScene?alone=1&instrument_type=guitar
-- The guitar tuner of the other editions, in automatic mode: each of the six strings, plucked in tune, is found by
-- its pitch, shown in tune and marked done; a string a little flat moves the needle below the middle first.
local guitar = require "steps.guitar_tuner"
local model = guitar.model

step "open the guitar tuner"
waitUntil(model .. "/StringName6", 15, "the guitar's pegs")
expectText("TunerScene/TitleText", "吉他调音器")
expect(#trace("scene") > 0 and trace("scene")[#trace("scene")].name == "ORGTunerScene", "the screen of the other editions")

guitar.chooseByEar()
guitar.flatA "guitar-tuner-org-flat.png"
guitar.tuneAll "guitar-tuner-org-done.png"
