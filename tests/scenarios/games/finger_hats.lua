-- options: --game 78
-- Finger hats played to its end: a hat dropped on the same finger of the other hand slides back with an "uh-oh";
-- the thumbs' hats, then the middle fingers', fixed on their fingers give thirty points (the hat put right after
-- the wrong drop earns nothing), reported once.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/PanelKnowFingering(Clone)"
local area = game .. "/Background/GameArea/"
local score = game .. "/Background/PanelWidget/PanelScore/Text"
local function hat(finger, side) return area .. "Hats/hats" .. finger .. "/slot_" .. side .. "/" .. side end
local function finger(hand, n) return area .. "Hands/" .. hand .. "/finger" .. n .. "/drop" end
local function heard(clip)
  for _, e in ipairs(trace("sound")) do if e.name:find(clip, 1, true) then return true end end
  return false
end

step "two hands and the thumbs' hats"
waitUntil(hat(1, "left"), 15, "the first hats")
wait(4) -- the start-up advert has gone
expect(not visible(hat(3, "left")), "one pair of hats at a time")
looks.check "finger_hats_start"
screenshot "finger_hats_start.png"

step "the left hat on the right hand's thumb is wrong"
drag(hat(1, "left"), finger("RightHand", 1), 0.6)
wait(1)
expect(heard("uhOh"), "uh-oh is heard")
expect(text(score) == "0", "no points: " .. text(score))

step "both thumbs get their hats"
drag(hat(1, "left"), finger("LeftHand", 1), 0.6)
wait(0.8)
expect(text(score) == "0", "put right after a wrong drop, no points: " .. text(score))
drag(hat(1, "right"), finger("RightHand", 1), 0.6)
wait(0.8)
expect(visible(hat(3, "left")), "the middle fingers' hats come next")
looks.check "finger_hats_mid"
screenshot "finger_hats_mid.png"

step "the middle fingers end the game"
drag(hat(3, "left"), finger("LeftHand", 3), 0.6)
wait(0.8)
drag(hat(3, "right"), finger("RightHand", 3), 0.6)
local sent = endings.check(78, "won")
expect(sent:find('"score":"30"', 1, true) ~= nil, "thirty points: " .. sent)
looks.check "finger_hats_end"
screenshot "finger_hats_end.png"
wait(2)
expect(#requests("mini/upload_data/") == 1, "still one report")
