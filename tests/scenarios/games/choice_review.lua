-- options: --game 63
-- The multiple-choice game with wrong answers: four picture questions of nine wrong is not enough, so they are asked
-- again; one of them wrong again ends the game (eight of nine), not passed, as five of nine in the first pass is
-- what guessing often gets; the result counts that question as never right.
-- Taps while paused do nothing.
local endings = require "steps.endings"
local choice = require "steps.choice"
local looks = require "steps.looks"
local layer, book, option, question = choice.layer, choice.book, choice.option, choice.question
local optionReading = choice.optionReading
local function wrongThenGo(wrong, right)
  local chosen = optionReading(wrong)
  tap(option(chosen))
  wait(0.3)
  expect(choice.marked(chosen, "error"), "the chosen option is marked wrong")
  expect(choice.marked(optionReading(right), "right"), "the right option is shown")
  expectText(layer .. "/next/label", "知道啦")
  wait(4)
  expect(visible(layer .. "/next"), "a wrong answer waits for the button")
  tap(layer .. "/next")
end
local function rightThenGo(right)
  tap(option(optionReading(right)))
  wait(0.3)
  tap(layer .. "/next")
end
step "taps while paused do nothing"
question("听一听，这是什么乐器的声音？")
tap("GameShowScene/PlayCtrl")
wait(0.5)
expect(visible("GameShowScene/Paused"), "a veil lies over the paused game")
tap("GameShowScene/Paused") -- where the options are: the veil takes the tap
wait(0.5)
expect(not choice.marked(optionReading("piano.svg"), "right"), "no answer while paused")
tap("GameShowScene/Paused/Resume")
wait(0.5)
expect(not visible("GameShowScene/Paused"), "the veil is gone once the game plays on")

step "three wrong in the first pass"
wrongThenGo("drum.svg", "piano.svg")
question("哪一个是四分音符？")
looks.check "choice_wrong"
screenshot "choice_wrong.png"
wrongThenGo("note_half.svg", "note_quarter.svg")
question("一个全音符等于几个四分音符？")
wrongThenGo("quarters_2.svg", "quarters_4.svg")
for _, sound in ipairs({ { "哪一个音更高？", "high_note" }, { "哪一个声音更轻？", "soft_note" },
                         { "哪一段是《小星星》？", "phrase_twinkle" } }) do
  question(sound[1])
  wait(2)
  tap(option(choice.optionSounding(sound[2])))
  wait(1.5)
end
step "a fourth wrong: five of nine is not enough"
question("哪一个是小提琴？")
wrongThenGo("drum.svg", "violin.svg")
question("哪一个是八分音符？")
rightThenGo("note_eighth.svg")
question("哪一个是鼓？")
rightThenGo("drum.svg")

step "the four are asked again; one is wrong again"
question("听一听，这是什么乐器的声音？")
wrongThenGo("trumpet.svg", "piano.svg")
question("哪一个是四分音符？")
rightThenGo("note_quarter.svg")
question("一个全音符等于几个四分音符？")
rightThenGo("quarters_4.svg")
question("哪一个是小提琴？")
rightThenGo("violin.svg")

step "eight of nine right ends the game"
local posted = choice.report()
-- Five of nine right in the first pass, the others through the review: what guessing among their pictures
-- often gets, so the game is not passed, and the wrong answers are named.
endings.check(63, "lost", { words = "第一遍对了5题，共9题，答错了5次" })
expect(posted:find('\\"resultArr\\":[0,1,1,1,1,1,1,1,1]', 1, true) ~= nil, "the first never right: " .. posted)
expect(posted:find('\\"percentage\\":88.888', 1, true) ~= nil, "eight of nine: " .. posted)
