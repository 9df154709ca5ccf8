-- The guzheng (type 69, a score through the MIDI player): the child's hand sweeps the strings; the score sounds while
-- the hand moves and takes up where it stopped; the clock ends the run.
local folk = require "steps.folk_instrument"

step "open the guzheng"
folk.open("folk-guzheng", "guzheng", "00:25")
folk.shot "folk-guzheng-start"

step "the hand sweeps the strings"
folk.play("guzheng", 3, 1.5, { 300, 60 })
folk.shot "folk-guzheng-mid"
folk.play("guzheng", 3, 1.5, { 300, -60 })

step "the clock runs out"
folk.sent("instruments-69-score")
folk.endCard "你用古筝演奏了%d+秒！"
wait(2)
folk.shot "folk-guzheng-result"
