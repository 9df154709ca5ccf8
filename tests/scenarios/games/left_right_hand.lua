-- options: --game 79
-- Left or right hand played to its end: the child presses the button of the hand the monster raises (a second press
-- while the monster leaves is not taken), once the wrong one, and after fourteen right answers the score (the
-- monster found after the wrong press earns nothing), the accuracy and the presses reach the server once. Thirteen
-- of fourteen at the first press is more than a coin gets but one run in a thousand: passed, a star less, the slip
-- named.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/PanelDiffLeftRightHand(Clone)"

local function shownHand()
  if visible(game .. "/Monsters/Left") then return 0 end
  return 1
end
local function press(hand)
  tap(game .. "/Buttons/Button_" .. hand)
  wait(1.2) -- the next monster slides in
end

step "a monster raises a hand"
waitUntil(game .. "/Buttons/Button_0", 15, "the hand buttons")
wait(4) -- the start-up advert has gone
expect(visible(game .. "/Monsters/Left") ~= visible(game .. "/Monsters/Right"), "one monster at a time")
looks.check "left_right_hand_start"
screenshot "left_right_hand_start.png"

step "the right hand scores, and a second press while the monster leaves answers nothing"
local hand = shownHand()
tap(game .. "/Buttons/Button_" .. hand)
wait(0.1)
tap(game .. "/Buttons/Button_" .. hand)
wait(1.2)
expect(text(game .. "/PanelWidget/PanelScore/Text") == "10", "ten points: " .. text(game .. "/PanelWidget/PanelScore/Text"))
expect(#trace("answer") == 1, "one answer judged: " .. #trace("answer"))

step "the wrong hand marks the monster and scores nothing"
local wrong = 1 - shownHand()
tap(game .. "/Buttons/Button_" .. wrong)
wait(0.1)
local shown = shownHand() == 0 and "Left" or "Right"
expect(visible(game .. "/Monsters/" .. shown .. "/Wrong"), "the wrong mark shows on the monster")
looks.check "left_right_hand_wrong"
screenshot "left_right_hand_wrong.png"
wait(1)
expect(text(game .. "/PanelWidget/PanelScore/Text") == "10", "still ten points")

step "the hand found after the wrong one earns nothing"
press(shownHand())
local shownScore = text(game .. "/PanelWidget/PanelScore/Text")
expect(shownScore == "10", "still ten points: " .. shownScore)

step "twelve more right answers end the run"
for _ = 1, 12 do press(shownHand()) end
local sent = endings.check(79, "won")
expect(sent:find('"score":"130"', 1, true) ~= nil, "a hundred and thirty points: " .. sent)
expect(sent:find('clickNum\\":15', 1, true) ~= nil, "fifteen presses: " .. sent)
expect(sent:find('wrongNum\\":1', 1, true) ~= nil, "one wrong: " .. sent)
expect(sent:find('percentage\\":93', 1, true) ~= nil, "fourteen in fifteen right: " .. sent)
looks.check "left_right_hand_end"
screenshot "left_right_hand_end.png"
wait(2)
expect(#requests("mini/upload_data/") == 1, "still one report")
