-- The xylophone not finished in time: three of its six bars carried to their places, and the count-down runs out.
-- The record says the time ran out (status 1) with no time taken to build it, no song panel shows, and the end card
-- says the instrument is not finished.
local assembly = require "steps.assembly"
local endings = require "steps.endings"
local looks = require "steps.looks"

step "six bars in a heap, their places on the frame, the clock"
openCard("games", "instrument-assembly-xylophone")
assembly.ready("Xylophone", 6)
local left = tonumber(tostring(text(assembly.clock)):match("^00:(%d%d)$"))
expect(left and left <= 45 and left > 30, "the clock counts down from 45: " .. tostring(text(assembly.clock)))
looks.check "instrument-assembly-xylophone-start"
screenshot "instrument-assembly-xylophone-start.png"

step "three bars placed"
assembly.place("Xylophone", 3)
looks.check "instrument-assembly-xylophone-mid"
screenshot "instrument-assembly-xylophone-mid.png"

step "the count-down runs out"
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 70, "the report at the count-down's end")
endings.check(28, "lost", { stars = 1 }) -- half the bars placed, and lost
local sent, card = assembly.ending()
expect(sent:find('"completed_status":"1"', 1, true), "the time ran out: " .. sent)
expect(sent:find('\\"time_consumed\\":\\"0\\"}', 1, true), "no time taken to build it: " .. sent)
expect(not visible(assembly.panel), "no song panel")
expect(card and card:find("时间用完了", 1, true), "the card: " .. tostring(card))
looks.check "instrument-assembly-xylophone-lost"
screenshot "instrument-assembly-xylophone-lost.png"
