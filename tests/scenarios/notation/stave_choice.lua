-- Questions written in a score, from their practice card: the first asks which bar is the question's bar, its four
-- answers drawn on cards A to D; the child listens to the question and to an answer, then turns to the chord
-- question, whose answers are four chords with their diagrams.
local scene = "StaveChoiceScene/"
local answers = scene .. "answers/"

step "open the choice staves from the practice shelf"
openCard("practice", "choice-staves")
waitUntil(function() return exists(scene .. "question/fragment/contentNode") and
                            find(scene .. "question/fragment/contentNode").children > 0 end, 20, "the question drawn")
frames(5)
expectText(scene .. "title", "哪一小节和题目一样？")
for i = 0, 3 do
  local card = answers .. "card" .. i
  expect(visible(card), "answer " .. i .. " shows")
  expectText(card .. "/label", ({ "A", "B", "C", "D" })[i + 1])
  expect(find(card .. "/fragment/contentNode").children >= 4, "answer " .. i .. " has its four notes")
end
screenshot "stave-choice-question.png"

step "listen to the question and to an answer"
tap(scene .. "question/listen")
wait(1)
tap(answers .. "card1/listen")
wait(3)

step "the next question: a chord and four chords to choose from"
tap(scene .. "next")
frames(5)
expectText(scene .. "title", "听一听，这是哪个和弦？")
expectText(answers .. "card3/label", "Am")
expect(find(answers .. "card0/fragment/chordNode").children > 0, "the answers show their chord diagrams")
screenshot "stave-choice-chords.png"
tap(answers .. "card2/listen")
wait(2)

step "back home"
tap(scene .. "back")
waitUntil(function() return not exists(scene .. "title") end, 5, "the screen closes")
