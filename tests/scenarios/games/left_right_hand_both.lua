-- options: --game 79
-- Left or right hand pressed with both hands at once: the child cannot tell which hand the monster raised, so each
-- such press is one wrong try, whichever finger lifts first, and the monster stays for a real answer. The hand
-- found after it earns nothing.
local game = "GameShowScene/Host/PanelDiffLeftRightHand(Clone)"
local buttons = { game .. "/Buttons/Button_0", game .. "/Buttons/Button_1" }

local function shownHand()
  if visible(game .. "/Monsters/Left") then return 0 end
  return 1
end
local function score() return text(game .. "/PanelWidget/PanelScore/Text") end
local function judged(kind)
  local n = 0
  for _, a in ipairs(trace("answer")) do if a.name == kind then n = n + 1 end end
  return n
end

step "a monster raises a hand"
waitUntil(buttons[1], 15, "the hand buttons")
wait(4) -- the start-up advert has gone
local hand = shownHand()

step "both buttons at once, in either order, are each one wrong try"
for i, order in ipairs({ { buttons[1], buttons[2] }, { buttons[2], buttons[1] } }) do
  press(order, 0.2)
  wait(1.2)
  expect(judged("wrong") == i and judged("right") == 0,
         ("press %d: one wrong try and nothing right, not %d wrong, %d right"):format(i, judged("wrong"),
                                                                                       judged("right")))
  expect(shownHand() == hand, "the same monster waits for an answer")
  expect(visible(game .. "/Monsters/" .. (hand == 0 and "Left" or "Right")), "the monster is still on screen")
  expect(score() == "0", "no points: " .. tostring(score()))
end
screenshot "left_right_hand_both.png"

step "the right hand alone is taken, and earns nothing after the wrong tries"
tap(buttons[hand + 1])
wait(1.2)
expect(judged("right") == 1 and judged("wrong") == 2, ("one right after two wrong, not %d right, %d wrong"):format(
  judged("right"), judged("wrong")))
expect(score() == "0", "no points for the hand found after wrong tries: " .. tostring(score()))
