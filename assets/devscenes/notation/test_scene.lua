-- The multiple-choice staves page: the shown question's title across the top, its own fragment (or, for a question
-- that is no stave, its words) on the left, and its four answers on the right, each a line of words over a
-- fragment; a button plays question 3.
local colours = { "sky", "sun", "grass", "berry" }
local answers = {}
for i = 1, 4 do
  local at = "Answers/Answer" .. i
  answers[i] = kit.card("Answer" .. i) {
    anchor = "topLeft", pivot = { 0, 1 }, x = ((i - 1) % 2) * 330, y = -math.floor((i - 1) / 2) * 250,
    size = { 316, 236 }, color = colours[i],
    box "Paper" { anchor = "stretch", size = { -16, -16 }, color = "#FFF6E5", radius = 18, raycastTarget = false },
    text "Words" { anchor = "top", pivot = { 0.5, 1 }, y = -14, size = { 292, 64 }, text = "", fontSize = 24,
                   bestFit = true, align = "center", color = "#3B3355", raycastTarget = false },
    kit.staveFragment "Fragment" { at = at .. "/Fragment", anchor = "bottom", pivot = { 0.5, 0 }, y = 12,
                                   size = { 280, 140 }, chordScale = 0.8 },
  }
end

return kit.developerPage "TestScene" {
  back = call("TestScene", "backScene"),
  text "Title" { anchor = "top", pivot = { 0.5, 1 }, x = 85, y = -40, size = { 1060, 72 }, text = "", fontSize = 30,
                 bestFit = true, align = "center", color = "#3B3355", raycastTarget = false },
  kit.card "Question" {
    anchor = "left", pivot = { 0, 0.5 }, x = 220, y = -20, size = { 420, 400 }, color = "paper",
    kit.label "Tag" { text = "题目", anchor = "top", y = -24, size = { 200, 48 }, fontSize = 32 },
    kit.staveFragment "Fragment" { at = "Question/Fragment", anchor = "center", y = 10, size = { 380, 170 },
                                   chordScale = 0.8 },
    text "Words" { anchor = "center", y = 10, size = { 380, 170 }, text = "", fontSize = 32, bestFit = true,
                   bold = true, align = "center", color = "#3B3355", raycastTarget = false },
    kit.button "Play" { icon = "speaker", label = "听第三题", color = "coral", anchor = "bottom", y = 20,
                        size = { 280, 96 }, onClick = call("TestScene", "TestButtonClick") },
  },
  panel "Answers" { anchor = "right", pivot = { 1, 0.5 }, x = -40, y = -20, size = { 646, 486 }, answers },
  script "TestScene" {
    titleText = node "Title",
    anserText1 = node "Answers/Answer1/Words", anserText2 = node "Answers/Answer2/Words",
    anserText3 = node "Answers/Answer3/Words", anserText4 = node "Answers/Answer4/Words",
    questionText = node "Question/Words",
    _staveFragment = node "Question/Fragment",
    _staveFragment1 = node "Answers/Answer1/Fragment", _staveFragment2 = node "Answers/Answer2/Fragment",
    _staveFragment3 = node "Answers/Answer3/Fragment", _staveFragment4 = node "Answers/Answer4/Fragment",
  },
}
