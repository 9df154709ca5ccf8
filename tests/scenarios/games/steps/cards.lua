-- The card game: its pile of the first stage, a swipe of a card and the mark and words of its verdict.
local cards = {}

cards.bg = "GameShowScene/Host/CardGame(Clone)/BGImg"
cards.stage = cards.bg .. "/class/Stage1"

function cards.card(i) return cards.stage .. "/Card" .. i end

--- Swipes card `i` sideways: left (negative) says the answer fits, right that it does not.
function cards.swipe(i, dx)
  drag(cards.card(i), { by = { dx, 0 } }, 0.3)
end

--- Waits for the mark beside the pile ("rightImg" or "leftImg") and checks the words above it.
function cards.judged(mark, words)
  waitUntil(function() return visible(cards.bg .. "/" .. mark) end, 3, "the mark beside the pile")
  expectText(cards.bg .. "/promptText", words)
end

return cards
