-- Scrolling notes played to their end and left by the back button from the game's own result panel rather than by
-- going on: the tune was played through, so the run is recorded all the same, once, as going on would record it (not
-- passed, every note missed), and the child comes home with no card over it.
local endings = require "steps.endings"
local notes = require "steps.rhythm_notes"

step "open the game and tap nothing"
notes.open()
notes.result()
wait(1)
endings.leftWaiting("panel", { { '"completed_status":"1"', "not passed, as going on reports it" },
                              { '\\"missCount\\":20', "every note missed" } })
