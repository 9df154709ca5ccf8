-- options: --game 25
-- The literacy quiz answered wrong before right: the piano and the trumpet questions are answered wrong first (the
-- chosen tile shows a cross, the right one a tick), the favourite counts either way, the other twelve are right at
-- once, and the review pass puts both right. Every question ends right, but only through the review: not passed, and the card names the wrong answers.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GAnswer_LiteracyClassSelection(Clone)/"

local function answer(option)
  waitUntil(function() return find(game .. "choices/" .. option .. "/mask/Image").picture end, 10, "the option's picture")
  tap(game .. "choices/" .. option)
  wait(0.3)
  tap(game .. "okBtn")
  wait(0.3)
end

step "the piano question: the piano tapped, then the other picture, which is the one sent"
waitUntil(function() return exists(game .. "choices/A") and visible(game .. "choices/A") end, 15, "the options")
wait(1)
waitUntil(function() return find(game .. "choices/A/mask/Image").picture end, 10, "the option's picture")
tap(game .. "choices/A")
wait(0.3)
expect(drawn(game .. "choices/A/Image"), "the piano shows as chosen")
tap(game .. "choices/B")
wait(0.3)
expect(drawn(game .. "choices/B/Image") and not drawn(game .. "choices/A/Image"),
       "only the picture chosen last shows as chosen, as it is the one sent")
tap(game .. "okBtn")
wait(0.3)
expect(visible(game .. "choices/B/wrong") and not visible(game .. "choices/B/right"), "the wrong tile shows a cross, no tick")
expect(visible(game .. "choices/A/right"), "the right tile shows the tick")
looks.check "literacy-choice-lost-mid"
screenshot "literacy-choice-lost-mid.png"
wait(1)

step "the trumpet question wrong too, the favourite either way"
answer("A")
wait(1)
answer("B")
wait(1)

step "the twelve instruments after the favourite right at once"
for _, option in ipairs({ "B", "A", "B", "B", "A", "A", "B", "A", "B", "A", "A", "B" }) do
  answer(option)
  wait(1)
end

step "the review pass: both right now"
answer("A")
wait(1)
answer("B")
wait(1)

step "the end card: not passed"
waitUntil("GameShowScene/GameOverPanel/Card/Content", 10, "the end card")
endings.check(25, "lost")
wait(2)
looks.check "literacy-choice-lost-result"
screenshot "literacy-choice-lost-result.png"
