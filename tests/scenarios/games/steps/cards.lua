-- The card game: its piles by stage, a swipe of a card and the mark and words of its verdict.
local looks = require "steps.looks"
local cards = {}

cards.bg = "GameShowScene/Host/CardGame(Clone)/BGImg"
cards.stage = cards.bg .. "/class/Stage1"

--- Card `i` of the first stage, or of stage `stage`.
function cards.card(i, stage)
  return (stage and (cards.bg .. "/class/Stage" .. stage) or cards.stage) .. "/Card" .. i
end

--- Swipes card `i` (of the first stage, or of `stage`) sideways: left (negative) says the answer fits, right that it
--- does not.
function cards.swipe(i, dx, stage)
  drag(cards.card(i, stage), { by = { dx, 0 } }, 0.3)
end

--- Waits for the mark beside the pile ("rightImg" or "leftImg") and checks the words above it.
function cards.judged(mark, words)
  waitUntil(function() return visible(cards.bg .. "/" .. mark) end, 3, "the mark beside the pile")
  expectText(cards.bg .. "/promptText", words)
end

--- The second stage, every card judged right at once: the erhu called an erhu (left), the quarter note called a half
--- note (right), the low note called high (right), the guitar called a guitar (left).
function cards.secondStage()
  step "the second stage: four more cards, each judged right at once"
  waitUntil(function() return visible(cards.card(4, 2)) and find(cards.card(4, 2) .. "/front/topic/picture").picture end,
            15, "the erhu on top of the second pile")
  wait(1)
  looks.check "cards_second_stage"
  screenshot "cards_second_stage.png"
  for _, c in ipairs({ { 4, -420, "leftImg" }, { 3, 420, "rightImg" }, { 2, 420, "rightImg" }, { 1, -420, "leftImg" } }) do
    waitUntil(function() return visible(cards.card(c[1], 2)) end, 5, "card " .. c[1] .. " of the second pile")
    wait(1)
    cards.swipe(c[1], c[2], 2)
    cards.judged(c[3], "回答正确！+1")
    wait(1.5)
  end
end

--- The third stage, every card judged right at once: the guitar called a drum (right), the low note called low
--- (left), the piano called a trumpet (right), the violin called a violin (left).
function cards.thirdStage()
  step "the third stage: four more cards, each judged right at once"
  waitUntil(function() return visible(cards.card(4, 3)) and find(cards.card(4, 3) .. "/front/topic/picture").picture end,
            15, "the guitar on top of the third pile")
  wait(1)
  for _, c in ipairs({ { 4, 420, "rightImg" }, { 3, -420, "leftImg" }, { 2, 420, "rightImg" }, { 1, -420, "leftImg" } }) do
    waitUntil(function() return visible(cards.card(c[1], 3)) end, 5, "card " .. c[1] .. " of the third pile")
    wait(1)
    cards.swipe(c[1], c[2], 3)
    cards.judged(c[3], "回答正确！+1")
    wait(1.5)
  end
end

return cards
