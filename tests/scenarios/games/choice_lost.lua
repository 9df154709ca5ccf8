-- options: --game 63
-- The multiple-choice game answered wrong before right: every question of the first pass is answered wrong, and all
-- nine are put right in the review pass. The game ends, but through its review alone: not passed, no points, and the
-- card names the wrong answers.
local endings = require "steps.endings"
local choice = require "steps.choice"
local looks = require "steps.looks"
local layer, option, question = choice.layer, choice.option, choice.question
local optionReading = choice.optionReading

-- Each question's text, a wrong option and the right one: a picture by its file, or a sound by what it plays.
local questions = {
  { "听一听，这是什么乐器的声音？", "drum.svg", "piano.svg" },
  { "哪一个是四分音符？", "note_half.svg", "note_quarter.svg" },
  { "一个全音符等于几个四分音符？", "quarters_2.svg", "quarters_4.svg" },
  { "哪一个音更高？", "low_note", "high_note" },
  { "哪一个声音更轻？", "loud_note", "soft_note" },
  { "哪一段是《小星星》？", "phrase_tigers", "phrase_twinkle" },
  { "哪一个是小提琴？", "piano.svg", "violin.svg" },
  { "哪一个是八分音符？", "note_whole.svg", "note_eighth.svg" },
  { "哪一个是鼓？", "violin.svg", "drum.svg" },
}
local function picture(answer) return answer:find(".svg", 1, true) ~= nil end
local function letterOf(answer)
  if picture(answer) then return optionReading(answer) end
  wait(2) -- the question is said first
  return choice.optionSounding(answer)
end

step "every question wrong in the first pass"
for i, q in ipairs(questions) do
  question(q[1])
  tap(option(letterOf(q[2])))
  wait(0.3)
  if i == 4 then
    looks.check "choice_lost_mid"
    screenshot "choice_lost_mid.png"
  end
  -- A wrong word or picture waits for the button; a sound answer goes on by itself.
  if picture(q[2]) then
    expectText(layer .. "/next/label", "知道啦")
    tap(layer .. "/next")
  else
    wait(3)
  end
end

step "the review pass: every question right"
for _, q in ipairs(questions) do
  question(q[1])
  tap(option(letterOf(q[3])))
  wait(0.3)
  if visible(layer .. "/next") then tap(layer .. "/next") else wait(1.5) end
end

step "the end: not passed"
choice.report()
endings.check(63, "lost")
wait(2)
looks.check "choice_lost_end"
screenshot "choice_lost_end.png"
