-- Taiko left by the back button from its result panel rather than by one of the panel's buttons: the score was
-- played to its end, so the run is recorded all the same, once, as the panel's buttons record it (not passed), and
-- the child comes home with no card over it.
local endings = require "steps.endings"
local taiko = require "steps.taiko"

step "the score played through with nothing struck"
taiko.open()
taiko.result()
wait(1)
endings.leftWaiting("panel", { { '"completed_status":"4"', "not passed, as the panel's again button reports it" },
                              { 'missCount\\":10', "ten notes missed" } })
