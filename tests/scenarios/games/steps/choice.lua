-- Paths and steps of the multiple-choice game (game 63) that its scenarios share.
local report = require "steps.report"
local choice = {}
choice.layer = "GameShowScene/Host/ChoiceGameMain(Clone)/ChoiceGameLayer"
choice.book = choice.layer .. "/bookbg"

function choice.option(letter) return choice.book .. "/options/" .. letter end

--- Waits until the question with this title shows its options, laid out.
function choice.question(title)
  local book, option = choice.book, choice.option
  waitUntil(function()
    return exists(book .. "/titleText") and text(book .. "/titleText") == title and exists(option("A"))
      and visible(option("A"))
  end, 15, "the question " .. title)
  wait(0.5) -- laid out
end

--- The letter of the shown option that reads `answer`.
function choice.optionReading(answer)
  for _, letter in ipairs({ "A", "B", "C", "D" }) do
    local option = choice.option(letter)
    if exists(option) and visible(option) and text(option .. "/Text") == answer then return letter end
  end
  fail("no option reads " .. answer)
end

--- Waits for the result dialog and the one result sent to the server, and gives that report.
function choice.report()
  waitUntil(function() return exists("GameOverPanel") end, 15, "the game-over panel")
  return report.sentOnce()
end

return choice
