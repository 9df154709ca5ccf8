-- Lolo's bells rung by trying: the child rings a wrong bell at the start of every measure, hears "think again" and
-- then rings the measure back. It rings all five back, but none straight: it found each only on a second go, so the
-- game is not reported passed, and the card names the wrong bells.
local endings = require "steps.endings"
local mascot = require "steps.mascot_bells"
local score = mascot.game .. "Title_Score/Text_Score"
-- A bell of each measure that is not its first note.
local wrongFirst = { 5, 5, 3, 1, 4 }

step "open Lolo's bells"
mascot.open("mascot-bells", "mascot-bells-tried")

for i, measure in ipairs(mascot.twinkle) do
  step("measure " .. i .. ": a wrong bell, then the measure")
  mascot.turn()
  local thought = soundEnds("thinkagain.mp3")
  tap(mascot.game .. "Item_Clocks/" .. wrongFirst[i])
  waitUntil(function() return soundEnds("thinkagain.mp3") > thought end, 10, "think again")
  mascot.ring(measure)
  expectText(score, tostring(10 * i))
end

step "the result"
mascot.sent("instruments-114", "1")
mascot.endCard "你敲对了5段，敲错了5次，再来一次吧！"
endings.check(114, "lost", { stars = 0, score = "50", words = "你敲对了5段，敲错了5次" })
mascot.shot "mascot-bells-tried-result"
