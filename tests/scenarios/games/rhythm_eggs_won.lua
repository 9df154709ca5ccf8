-- The little player (type 97, the sand eggs) won at the edge: six of ten eggs tapped at the line make 60, which
-- passes; the red eggs and the shaker show on their own notes.
local endings = require "steps.endings"
local rt = require "steps.rhythm_train"

step "open the eggs: the A notes show the red egg, the C notes the shaker"
rt.open("instrument-eggs", 4)
local function picture(beat) return (find("InstrumentBeat" .. beat).childNames[1] or "") end
expect(picture(4):find("Sand_egg_red", 1, true), "the A shows the red egg: " .. picture(4))
waitUntil(function() return exists("InstrumentBeat6") end, 10, "the third egg")
expect(picture(6):find("Sand_egg_shaker", 1, true), "the C shows the shaker: " .. picture(6))

rt.shot "rhythm-eggs-start"

step "six on time, four late"
rt.play({ 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 }, { 4, 5, 6, 7, 8, 9 })

step "60 passes"
rt.sent("instruments-97", 0, 60, 60)
rt.endCard "你把6件乐器送上了小火车！"
endings.check(97, "won")
wait(1)
rt.shot "rhythm-eggs-result"
