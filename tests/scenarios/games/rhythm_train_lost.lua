-- The rhythm-instrument train (type 62) lost: five bells are tapped at the line and six go by untapped, each flying
-- off under the missed lamp; 5 of 11 is 45, and the run is lost.
local endings = require "steps.endings"
local rt = require "steps.rhythm_train"
local game = rt.game

step "open the bells"
rt.open("instrument-bells", 4)


step "five on time, six let go by"
rt.play({ 4, 6, 8, 11, 13 }, { 4, 6, 8, 11, 13 })
expectText(game .. "ScorePanel/Text", "50")

step "the lost run is posted and said"
rt.sent("instruments-62", 1, 50, 45)
rt.endCard "再试一次吧"
endings.check(62, "lost")
wait(1)
rt.shot "rhythm-train-lost-result"
