-- Lolo's bells: a child who rings the first bell of a measure right and then slips, again and again. Each slip
-- starts the measure over, and ringing that first bell once more wins nothing new, so the prompts' clock runs on
-- through it: the tip shows over the bell the child keeps missing, and then the measure is let go by, as for a
-- child who rings nothing.
local mascot = require "steps.mascot_bells"
local score = mascot.game .. "Title_Score/Text_Score"

step "open Lolo's bells"
mascot.open("mascot-bells", "mascot-bells-slips")
mascot.turn()

step "the first bell right, the second wrong, over and over"
-- "Come on!" is heard as it starts: the measure is let go by.
local function lettingGo()
  for _, e in ipairs(trace("sound")) do
    if (e.name or ""):find("ComeOn", 1, true) then return true end
  end
  return false
end
local from = now()
local tries = 0
-- The first measure rings 1 1 5 5: after a right 1 the measure asks for 1 again, and 5 is a slip.
while not lettingGo() and now() - from < 90 do
  tap(mascot.game .. "Item_Clocks/1")
  wait(2)
  if lettingGo() then break end
  local judged = #trace("answer")
  tap(mascot.game .. "Item_Clocks/5")
  waitUntil(function() return #trace("answer") > judged or lettingGo() end, 2, "the slip judged")
  if lettingGo() then break end
  expect(trace("answer")[#trace("answer")].name == "wrong", "the slip is judged wrong")
  -- "Think again!" (or the tip's "try again", which cuts it short) before the bells are judged again.
  wait(3)
  tries = tries + 1
end
expect(tries >= 3, "the child slipped more than twice before the measure went by, not " .. tries)
expect(lettingGo(), ("the measure is let go by within 90 s of slips (%d tries)"):format(tries))
expect(now() - from < 40, ("the measure let go by %.0f s after the first right bell, within the prompts' 10 + 10 s"
                           ):format(now() - from))
expectText(score, "0")

step "the next measure is played"
mascot.turn()
mascot.ring(mascot.twinkle[2])
expectText(score, "10")
