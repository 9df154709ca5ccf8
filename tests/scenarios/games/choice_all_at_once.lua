-- options: --game 63
-- The multiple-choice game pressed with a hand over every option at once: holding all the answers down chooses none,
-- whichever finger lifts first, so each such press is one wrong try; the right answer is shown, never marked as the
-- child's.
local choice = require "steps.choice"
local layer, option, question = choice.layer, choice.option, choice.question

local function judged(kind)
  local n = 0
  for _, a in ipairs(trace("answer")) do if a.name == kind then n = n + 1 end end
  return n
end

step "the first question, every option held down at once"
question("听一听，这是什么乐器的声音？")
wait(4) -- the start-up advert has gone
local right = choice.optionReading("piano.svg")
local letters = {}
for _, l in ipairs({ "A", "B", "C", "D" }) do
  if visible(option(l)) then letters[#letters + 1] = l end
end
expect(#letters > 1, "several options to press: " .. #letters)
-- The right answer's finger lifts first, as a child's hand does not choose.
local fingers = { option(right) }
for _, l in ipairs(letters) do if l ~= right then fingers[#fingers + 1] = option(l) end end
press(fingers, 0.2)
wait(0.3)
expect(judged("right") == 0 and judged("wrong") == 1,
       ("one wrong try and nothing right, not %d right, %d wrong"):format(judged("right"), judged("wrong")))
expect(choice.marked(right, "right"), "the right answer is shown")
expect(not choice.marked(right, "error"), "the right answer is not marked wrong")
expect(choice.played("mp3/Wrong") >= 1, "the wrong sound plays")
expect(text(layer .. "/next/label"):find("知道啦", 1, true) ~= nil, "the child is told the answer and goes on")
screenshot "choice_all_at_once.png"
