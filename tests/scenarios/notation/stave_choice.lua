-- Questions written in a score, from their practice card, as a child who cannot read plays them: each question is
-- said aloud; the first asks which bar sounds like the question's, with four bars of notes on cards; the child
-- listens, taps a wrong card (crossed, it shakes), then the right one (ticked, the mascot cheers), and turns to the
-- chord question, heard and not shown, whose four answers are chords with their diagrams and names.
local scene = "StaveChoiceScene/"
local answers = scene .. "answers/"
local function said(name)
  local n = 0
  for _, e in ipairs(trace("sound")) do if e.name:find(name, 1, true) then n = n + 1 end end
  return n
end

step "open the choice staves from the practice shelf: the question is said aloud"
openCard("practice", "choice-staves")
waitUntil(function() return exists(scene .. "question/fragment/contentNode") and
                            find(scene .. "question/fragment/contentNode").children > 0 end, 20, "the question drawn")
frames(5)
expectText(scene .. "title", "哪一小节和题目一样？")
expect(said("which_bar") == 1, "the question is said aloud")
for i = 0, 3 do
  local card = answers .. "card" .. i
  expect(visible(card), "answer " .. i .. " shows")
  expectText(card .. "/label", "")
  expect(find(card .. "/fragment/contentNode").children >= 4, "answer " .. i .. " has its four notes")
  expect(not visible(card .. "/right") and not visible(card .. "/wrong"), "answer " .. i .. " is not marked yet")
end
screenshot "stave-choice-question.png"

step "listen to the question and to an answer"
tap(scene .. "question/listen")
wait(1)
tap(answers .. "card1/listen")
wait(3)
expect(not visible(answers .. "card1/right"), "listening to an answer does not choose it")

step "a wrong card is crossed and heard; the right one is ticked and the mascot cheers"
local wrongs, rights = said("mp3/Wrong"), said("mp3/Right")
tap(answers .. "card2")
wait(0.2)
expect(visible(answers .. "card2/wrong"), "the wrong card is crossed")
expect(said("mp3/Wrong") == wrongs + 1, "the wrong sound plays")
screenshot "stave-choice-wrong.png"
tap(answers .. "card1")
wait(0.2)
expect(visible(answers .. "card1/right") and not visible(answers .. "card2/wrong"), "the right card is ticked")
expect(said("mp3/Right") == rights + 1, "the right sound plays")
expect(visible(scene .. "question/cheer") and not visible(scene .. "question/mascot"), "the mascot cheers")
tap(answers .. "card3")
wait(0.2)
expect(not visible(answers .. "card3/wrong"), "once answered, the question stays answered")
screenshot "stave-choice-right.png"

step "the next question: a chord and four chords to choose from"
tap(scene .. "next")
frames(5)
expectText(scene .. "title", "听一听，这是哪个和弦？")
expect(said("which_chord") == 1, "the chord question is said aloud")
expectText(answers .. "card3/label", "Am")
expect(find(answers .. "card0/fragment/chordNode").children > 0, "the answers show their chord diagrams")
expect(not find(scene .. "question/fragment/chordNode").active,
       "the question is only heard: it shows no diagram or name to match with an answer's")
expect(not visible(answers .. "card1/right") and visible(scene .. "question/mascot"), "the marks are cleared")
tap(answers .. "card2/listen")
wait(2)
tap(scene .. "question/say")
wait(0.2)
expect(said("which_chord") == 2, "the question is said again")
tap(answers .. "card0")
wait(0.2)
expect(visible(answers .. "card0/right"), "C is the chord heard")
screenshot "stave-choice-chords.png"

step "back home"
tap(scene .. "back")
waitUntil(function() return not exists(scene .. "title") end, 5, "the screen closes")
