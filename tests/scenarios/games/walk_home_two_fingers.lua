-- options: --game 55
-- The walk-home quiz pressed with two fingers on one card, as a child's hand lands on the screen: the right card
-- answers its own question once. It took the second finger as the answer to the next question, on a card that was
-- going, so a child who pressed each question's right card with two fingers, or twice at once, answered every
-- question right while seeing only some of them.
local walkHome = require "steps.walk_home"
local p = walkHome.at("PanelLoloGoHome")

local function answers()
  local n = 0
  for _, e in ipairs(trace("answer")) do n = n + (e.name == "right" and 1 or 0) end
  return n
end

step "two fingers on the first question's right card"
walkHome.question(p, 3)
wait(4)
press({ p.card(1), p.card(1) }, 0.1)
wait(0.3)
expect(answers() == 1, "one question answered by one press: " .. answers())
expect(text(p.message) == "回答正确", "the message says right")

step "the second question comes, and waits for its own answer"
walkHome.question(p, 2, 10)
expect(answers() == 1, "the second question is not answered yet: " .. answers())
expectText(p.score, "10")
