-- Lolo's bells, won: the child rings the first three measures back (one wrong bell on the way, which starts the
-- measure again) and lets the last two go; three of five is enough, and the game is reported passed. The card
-- names the wrong bell, and its stars count the two measures rung straight.
local endings = require "steps.endings"
local mascot = require "steps.mascot_bells"
local score = mascot.game .. "Title_Score/Text_Score"

step "open Lolo's bells; the count of three"
mascot.open("mascot-bells", "mascot-bells-won")

step "the first measure, with a wrong bell on the way"
mascot.turn("mascot-bells-won-listening")
expect(not drawn(mascot.game .. "Item_Clocks/2"), "only the measure's bells can be rung")
mascot.ring({ 1, 1, 5 })
mascot.shot "mascot-bells-won-playing"
tap(mascot.game .. "Item_Clocks/1")
waitUntil(function() return soundEnds("thinkagain.mp3") == 1 end, 10, "think again")
expectText(score, "0")
mascot.ring(mascot.twinkle[1])
expectText(score, "10")

step "the next two measures"
mascot.turn()
expect(drawn(mascot.game .. "Item_Clocks/3"), "the material's extra bell stands beside the measure's")
mascot.ring(mascot.twinkle[2])
expectText(score, "20")
mascot.turn()
mascot.ring(mascot.twinkle[3])
expectText(score, "30")

step "the last two go by"
mascot.turn()
mascot.giveUp()
mascot.turn()
mascot.giveUp()

step "the result"
mascot.sent("instruments-114", "0")
mascot.endCard "你跟着洛洛敲对了3段，敲错了1次"
endings.check(114, "won")
mascot.shot "mascot-bells-won-result"
