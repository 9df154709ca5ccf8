-- The African-drum slot machine, lost: the child spins the reel and waits until told that the lever stops it, stops
-- it, listens to the drum rhythm, and after the one-second count-in taps along with 2 of the four drums; the sheep
-- dances for every right tap.
local endings = require "steps.endings"
local slot = require "steps.slot"
local looks = require "steps.looks"
local p = slot.paths("AfricanDrumSlotMachineGameLayer", "NoteContent")
p.rowName, p.shot = "NoteContent", "african-drum-lost"

step "spin and stop the reel"
openCard("games", "african-drum")
local drums = slot.spinAndStop(p, "03:00", "drum_other", true)

step "listen, then tap along"
slot.listen(p, drums)
slot.tapAlong(p, drums, 2)
waitUntil(function() return text(p.game .. "Score/Text") == "200" end, 2, "a hundred points a drum")

step "half is below the drum's threshold"
local sent = endings.check(61, "lost", { score = text(p.game .. "Score/Text"), words = "打对了2拍，共4拍" })
expect(not sent:find('"completed_status":"0"', 1, true), "reported not passed: " .. sent)
expect(sent:find('percentage\\":0.5', 1, true), "half hit: " .. sent)
looks.check "african-drum-lost"
screenshot "african-drum-lost.png"
