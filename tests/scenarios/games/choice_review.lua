-- options: --game 63
-- The multiple-choice game with wrong answers: three of six wrong is not enough, so they are asked again; one of
-- them wrong again still passes (five of six), and the result counts that question as never right. Taps while
-- paused do nothing.
local choice = require "steps.choice"
local layer, book, option, question = choice.layer, choice.book, choice.option, choice.question
local optionReading = choice.optionReading
local function wrongThenGo(wrong, right)
  local chosen = optionReading(wrong)
  tap(option(chosen))
  wait(0.3)
  expect(visible(option(chosen) .. "/error"), "the chosen option is marked wrong")
  expect(visible(option(optionReading(right)) .. "/right"), "the right option is shown")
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
question("一个全音符等于几个四分音符？")
tap("GameShowScene/PlayCtrl")
wait(0.5)
expect(visible("GameShowScene/Paused"), "a veil lies over the paused game")
tap("GameShowScene/Paused") -- where the options are: the veil takes the tap
wait(0.5)
expect(not visible(option(optionReading("4个")) .. "/right"), "no answer while paused")
tap("GameShowScene/Paused/Resume")
wait(0.5)
expect(not visible("GameShowScene/Paused"), "the veil is gone once the game plays on")

step "three wrong in the first pass"
wrongThenGo("1个", "4个")
question("表示“弱”的力度记号是哪一个？")
screenshot "choice_wrong.png"
wrongThenGo("f", "p")
question("《小星星》是几拍子的歌？")
wrongThenGo("2/4拍", "4/4拍")
question("听一听，这是什么乐器的声音？")
rightThenGo("钢琴")
question("哪一个音更高？")
tap(option("B"))
wait(1.5)
question("哪一个是四分音符？")
tap(option("D"))
wait(0.3)
tap(layer .. "/next")

step "the three are asked again; one is wrong again"
question("一个全音符等于几个四分音符？")
wrongThenGo("2个", "4个")
question("表示“弱”的力度记号是哪一个？")
rightThenGo("p")
question("《小星星》是几拍子的歌？")
rightThenGo("4/4拍")

step "five of six right ends the game"
local posted = choice.report()
expect(posted:find('\\"resultArr\\":[0,1,1,1,1,1]', 1, true) ~= nil, "the first never right: " .. posted)
expect(posted:find('\\"percentage\\":83.3', 1, true) ~= nil, "five of six: " .. posted)
