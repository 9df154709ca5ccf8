-- Scrolling notes played to their end and left by the back button from the game's own result panel rather than by
-- going on: the tune was played through, so the run is recorded all the same, once, as going on would record it (not
-- passed, every note missed), and the child comes home with no card over it.
local endings = require "steps.endings"
local notes = require "steps.rhythm_notes"

step "open the game and tap nothing"
notes.open()
notes.result()
wait(1)
expect(#requests("mini/upload_data/") == 0, "nothing recorded while the panel waits")

step "the back button: the run is recorded once, and the child is home"
local sent = endings.leaveOwnCardByBack()
expect(sent:find('"completed_status":"1"', 1, true), "not passed, as going on reports it: " .. sent)
expect(sent:find('\\"missCount\\":24', 1, true), "every note missed: " .. sent)
