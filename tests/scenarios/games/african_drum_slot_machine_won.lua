-- The African-drum slot machine, won: the child spins and stops the reel, listens to the drum rhythm, and after the
-- one-second count-in taps along with 4 of the four drums; the sheep dances for every right tap. Taps on the
-- lever and the clap button during the count-in change nothing.
local endings = require "steps.endings"
local slot = require "steps.slot"
local looks = require "steps.looks"
local p = slot.paths("AfricanDrumSlotMachineGameLayer", "NoteContent")
p.rowName, p.shot = "NoteContent", "african-drum-won"

step "spin and stop the reel"
openCard("games", "african-drum")
local drums = slot.spinAndStop(p, "03:00", "drum_other")

step "listen, then tap along"
slot.listen(p, drums)
slot.tapThroughCountIn(p)
slot.tapAlong(p, drums, 4)
waitUntil(function() return text(p.game .. "Score/Text") == "400" end, 2, "a hundred points a drum")

step "the round is passed and reported"
local sent = endings.check(61, "won", { score = text(p.game .. "Score/Text") })
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('percentage\\":1', 1, true), "every drum hit: " .. sent)
looks.check "african-drum-won"
screenshot "african-drum-won.png"
