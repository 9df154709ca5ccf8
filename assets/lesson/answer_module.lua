-- A quiz card: the question at the top, up to four answers to tap, and how far along the quiz is.
local c = kit.colors
local fills = { "sky", "grass", "sun", "coral" }
local function option(i)
  return kit.button("option" .. (i - 1)) { label = "", color = fills[i], size = { 420, 110 },
    x = (i % 2 == 1) and -230 or 230, y = (i <= 2) and -20 or -150, fontSize = 36,
    onClick = call("AnswerModule", "onOption" .. (i - 1)) }
end

return panel "AnswerModule" {
  anchor = "stretch",
  kit.card "card" { size = { 1000, 500 }, y = 10, color = "paper",
    text "progress" { anchor = "topRight", x = -70, y = -44, size = { 120, 44 }, text = "1 / 1", fontSize = 26,
                      align = "right", color = "#3B3355B0", raycastTarget = false },
    kit.mascot "mascot" { x = -400, y = 150, size = { 130, 140 } },
    text "title" { x = 40, y = 130, size = { 760, 120 }, text = "", fontSize = 40, bold = true,
                   align = "center", color = c.ink, raycastTarget = false },
    -- Positions are from the card's centre.
    panel "options" { size = { 900, 300 },
      option(1), option(2), option(3), option(4),
    },
  },
  script "AnswerModule" {
    titleText = node "card/title", progressText = node "card/progress",
    option0 = node "card/options/option0", option1 = node "card/options/option1",
    option2 = node "card/options/option2", option3 = node "card/options/option3",
  },
}
