-- Lolo's bells, lost: the child rings two measures back and lets three go by; two of five is not enough.
local endings = require "steps.endings"
local mascot = require "steps.mascot_bells"
local score = mascot.game .. "Title_Score/Text_Score"

step "open Lolo's bells"
mascot.open("mascot-bells", "mascot-bells-lost")

step "two measures rung back"
mascot.turn()
mascot.ring(mascot.twinkle[1])
mascot.turn()
mascot.ring(mascot.twinkle[2])
expectText(score, "20")

step "three go by"
for i = 3, 5 do
  mascot.turn()
  mascot.giveUp(i == 3 and "mascot-bells-lost-tip" or nil)
end

step "the result"
mascot.sent("instruments-114", "1")
expectText(score, "20")
mascot.endCard "你敲对了2段，再来一次吧！"
endings.check(114, "lost")
mascot.shot "mascot-bells-lost-result"
