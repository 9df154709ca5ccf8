-- options: --game 63
-- The multiple-choice game won in one pass: text questions, a question with a title sound, sound options and
-- picture options, each answered right; the result that reaches the server counts every question right.
local choice = require "steps.choice"
local layer, book, option, question = choice.layer, choice.book, choice.option, choice.question
local function chooseText(answer)
  local letter = choice.optionReading(answer)
  tap(option(letter))
  return letter
end
local function sounds(name)
  local n = 0
  for _, e in ipairs(trace("sound")) do if e.name:find(name, 1, true) then n = n + 1 end end
  return n
end
step "a text question: the right option is marked and the next button counts down"
question("一个全音符等于几个四分音符？")
wait(4) -- the start-up advert has gone
expectText(book .. "/tag/Text", "音符时值")
screenshot "choice_start.png"
local rights = sounds("mp3/Right")
local chosen = chooseText("4个")
wait(0.3)
expect(visible(option(chosen) .. "/right"), "the right mark shows")
expect(sounds("mp3/Right") == rights + 1, "the right sound plays")
expect(text(layer .. "/next/label"):find("下一题", 1, true) ~= nil, "the next button counts down")
screenshot "choice_answered.png"
wait(3.5)

step "the count-down goes on by itself; the next button goes on at once"
question("表示“弱”的力度记号是哪一个？")
chooseText("p")
wait(0.3)
tap(layer .. "/next")
question("《小星星》是几拍子的歌？")
chooseText("4/4拍")
wait(0.3)
tap(layer .. "/next")

step "a question with a title sound shows its options beside the title"
question("听一听，这是什么乐器的声音？")
expect(visible(book .. "/audio"), "the big title-sound button shows")
tap(book .. "/audio")
chooseText("钢琴")
wait(0.3)
tap(layer .. "/next")

step "sound options: the speaker plays an option, a choice goes on after a second"
question("哪一个音更高？")
wait(3)
tap(option("A") .. "/bg/audio")
wait(1)
tap(option("B"))
wait(0.3)
expect(visible(option("B") .. "/unselect/select"), "the chosen sound is marked as chosen")
screenshot "choice_sounds.png"

step "picture options"
question("哪一个是四分音符？")
screenshot "choice_pictures.png"
tap(option("D"))
wait(0.3)
expect(visible(option("D") .. "/Image/right"), "the right picture is marked")
tap(layer .. "/next")

step "every question right: the result reaches the server once"
local posted = choice.report()
expect(posted:find('\\"resultArr\\":[1,1,1,1,1,1]', 1, true) ~= nil, "all right: " .. posted)
expect(posted:find('\\"percentage\\":100', 1, true) ~= nil, "a hundred per cent: " .. posted)
expect(posted:find('\\"game_type\\":63', 1, true) ~= nil, "the game type")
expect(posted:find('"completed_status":"0"', 1, true) ~= nil, "finished")
screenshot "choice_end.png"
