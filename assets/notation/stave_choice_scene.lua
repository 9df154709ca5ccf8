-- Questions written in a score, drawn as little staves: the question on the left, said aloud, with a button that
-- plays it; its four answers on cards on the right, each with a button that plays it. A tap on a card chooses it: the
-- right one is ticked and cheered, a wrong one crossed; "next" turns the page.
local colours = { "sky", "sun", "grass", "berry" }
local places = { { -152, 131 }, { 152, 131 }, { -152, -131 }, { 152, -131 } }
local cards = {}
for i = 1, 4 do
  local path = "answers/card" .. (i - 1)
  cards[i] = kit.card("card" .. (i - 1)) {
    anchor = "center", x = places[i][1], y = places[i][2], size = { 290, 250 }, color = "white",
    -- A chord's name beside its diagram; a bar of notes needs no word.
    text "label" { anchor = "topLeft", x = 14, y = -18, size = { 88, 60 }, text = "", fontSize = 44, bold = true,
                   align = "center", color = "#3B3355", raycastTarget = false },
    kit.button "listen" { icon = "speaker", color = colours[i], anchor = "bottomLeft", x = 8, y = 14, size = { 100, 92 },
                          onClick = call("StaveChoiceScene", "OnListenAnswer", i - 1) },
    -- The stave lies on a sheet of paper, as the tablature does, so that its white note heads show on the card.
    box "sheet" { anchor = "bottomRight", x = -4, y = 4, size = { 182, 242 }, color = "#FFF6E5", radius = 18,
                  raycastTarget = false },
    -- Low on the card, so that a chord's diagram, drawn above the stave, stays on it.
    kit.staveFragment "fragment" { at = path .. "/fragment", anchor = "bottomRight", x = -10, y = 8, size = { 170, 148 },
                                   chordScale = 0.85 },
    image "right" { anchor = "topRight", x = 14, y = 14, size = { 84, 84 }, sprite = sprite "kit/art/mark_right",
                    active = false, raycastTarget = false },
    image "wrong" { anchor = "topRight", x = 14, y = 14, size = { 84, 84 }, sprite = sprite "kit/art/mark_wrong",
                    active = false, raycastTarget = false },
    script "Button" { transition = 2, onClick = call("StaveChoiceScene", "OnChooseAnswer", i - 1) },
  }
end

return canvas "StaveChoiceScene" {
  script "LandscapeWhileOpen" {},
  kit.backdrop "room",
  kit.button "back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 30, y = -24, onClick = call("StaveChoiceScene", "OnBackClick") },
  kit.title "title" { text = "", anchor = "top", y = -36, size = { 900, 80 }, fontSize = 44, bestFit = true },
  kit.card "question" {
    anchor = "center", x = -330, y = 10, size = { 560, 380 }, color = "paper",
    kit.mascot "mascot" { anchor = "bottomLeft", x = 16, y = 10, size = { 100, 110 } },
    image "cheer" { anchor = "bottomLeft", x = 16, y = 10, size = { 100, 110 }, sprite = sprite "kit/art/mascot_cheer",
                    preserveAspect = true, active = false, raycastTarget = false },
    kit.label "tag" { text = "题目", anchor = "top", y = -20, size = { 200, 48 }, fontSize = 36 },
    -- Says the question again.
    kit.button "say" { icon = "speaker", color = "white", anchor = "topRight", x = -12, y = -12,
                       onClick = call("StaveChoiceScene", "OnSayQuestion") },
    kit.staveFragment "fragment" { at = "question/fragment", anchor = "center", y = -2, size = { 500, 170 }, chordScale = 0.85 },
    kit.button "listen" { icon = "speaker", label = "听题目", color = "coral", anchor = "bottom", y = 18, size = { 260, 96 },
                          onClick = call("StaveChoiceScene", "OnListenQuestion") },
  },
  panel "answers" { anchor = "center", x = 320, y = 10, size = { 600, 520 }, cards },
  kit.button "next" { icon = "next", label = "下一题", color = "grass", anchor = "bottom", y = 30, size = { 280, 96 },
                      onClick = call("StaveChoiceScene", "OnNextTopic") },
  script "StaveChoiceScene" {
    question = node "question/fragment",
    answer0 = node "answers/card0/fragment", answer1 = node "answers/card1/fragment",
    answer2 = node "answers/card2/fragment", answer3 = node "answers/card3/fragment",
    titleText = node "title",
    label0 = node "answers/card0/label", label1 = node "answers/card1/label",
    label2 = node "answers/card2/label", label3 = node "answers/card3/label",
    answerCards = node "answers", mascot = node "question/mascot", cheer = node "question/cheer",
  },
}
