-- The rhythm-instrument train (type 62) won: every bell of the jingle is tapped as it reaches the judge line; three
-- ride on the train, the rest fly on past it, and the run posts its rate of 100.
local endings = require "steps.endings"
local rt = require "steps.rhythm_train"
local game = rt.game

step "open the bells: the score waits with its rests and bells"
rt.open("instrument-bells", 4)
expect(exists("InstrumentBeat0"), "the rest's monster")
rt.shot "rhythm-train-start"

step "every bell tapped at the line"
rt.play({ 4, 5, 6, 7, 8 }, { 4, 5, 6, 7, 8 })
expectText(game .. "ScorePanel/Text", "50")
rt.shot "rhythm-train-mid"
rt.play({ 9, 10, 11, 12, 13, 14 }, { 9, 10, 11, 12, 13, 14 })

step "the train drives off and the rate is posted"
rt.sent("instruments-62", 0, 110, 100)
rt.endCard "你把11件乐器送上了小火车！"
endings.check(62, "won")
wait(1)
rt.shot "rhythm-train-result"
