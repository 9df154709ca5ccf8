-- options: --game 63
-- The multiple-choice game won in one pass, as a child who cannot read plays it: every question is said aloud, and
-- its answers are pictures (instruments, notes, counts of notes) or sounds to hear; each is answered right, and the
-- result that reaches the server counts every question right.
local endings = require "steps.endings"
local choice = require "steps.choice"
local looks = require "steps.looks"
local layer, book, option, question = choice.layer, choice.book, choice.option, choice.question
local played = choice.played
local function choose(answer)
  local letter = choice.optionReading(answer)
  tap(option(letter))
  return letter
end

step "a picture question with a title sound: said aloud, the right picture is marked, the next button counts down"
question("听一听，这是什么乐器的声音？")
wait(4) -- the start-up advert has gone
expectText(book .. "/tag/Text", "乐器音色")
expect(played("tip_listen") >= 1, "the question is said aloud")
expect(visible(book .. "/audio"), "the big title-sound button shows")
looks.check "choice_start"
screenshot "choice_start.png"
local rights = played("mp3/Right")
local chosen = choose("piano.svg")
wait(0.3)
expect(choice.marked(chosen, "right"), "the right mark shows")
choice.markClear(chosen, "right")
expect(played("mp3/Right") == rights + 1, "the right sound plays")
expect(text(layer .. "/next/label"):find("下一题", 1, true) ~= nil, "the next button counts down")
looks.check "choice_answered"
screenshot "choice_answered.png"
wait(3.5)

step "the count-down goes on by itself; the next button goes on at once"
question("哪一个是四分音符？")
expect(played("ask_quarter") >= 1, "the question is said aloud")
looks.check "choice_pictures"
screenshot "choice_pictures.png"
local quarter = choose("note_quarter.svg")
wait(0.3)
choice.markClear(quarter, "right")
screenshot "choice_note_marked.png"
tap(layer .. "/next")
question("一个全音符等于几个四分音符？")
expect(played("ask_whole") >= 1, "the question is said aloud")
choose("quarters_4.svg")
wait(0.3)
looks.check "choice_counted"
screenshot "choice_counted.png"
tap(layer .. "/next")

step "sound options: the speaker plays an option, a choice goes on after a second"
question("哪一个音更高？")
wait(3)
local high = choice.optionSounding("high_note")
expect(played("high_note") >= 1, "an answer is heard from its speaker")
tap(option(high))
wait(0.3)
expect(visible(option(high) .. "/unselect/select"), "the chosen sound is marked as chosen")
looks.check "choice_sounds"
screenshot "choice_sounds.png"
question("哪一个声音更轻？")
expect(played("ask_softer") >= 1, "the question is said aloud")
wait(2)
tap(option(choice.optionSounding("soft_note")))
wait(0.3)
question("哪一段是《小星星》？")
wait(2)
tap(option(choice.optionSounding("phrase_twinkle")))
wait(0.3)

step "three more pictures: the violin, the eighth note, the drum"
question("哪一个是小提琴？")
expect(played("ask_violin") >= 1, "the question is said aloud")
choose("violin.svg")
wait(0.3)
tap(layer .. "/next")
question("哪一个是八分音符？")
choose("note_eighth.svg")
wait(0.3)
tap(layer .. "/next")
question("哪一个是鼓？")
expect(played("ask_drum") >= 1, "the question is said aloud")
choose("drum.svg")
wait(0.3)
tap(layer .. "/next")

step "every question right: the result reaches the server once"
local posted = choice.report()
endings.check(63, "won")
expect(posted:find('\\"resultArr\\":[1,1,1,1,1,1,1,1,1]', 1, true) ~= nil, "all right: " .. posted)
expect(posted:find('\\"percentage\\":100', 1, true) ~= nil, "a hundred per cent: " .. posted)
expect(posted:find('\\"game_type\\":63', 1, true) ~= nil, "the game type")
expect(posted:find('"completed_status":"0"', 1, true) ~= nil, "finished")
looks.check "choice_end"
screenshot "choice_end.png"
