-- Numbered-notation practice over a lesson: the line of degrees, a count-down and the running score.
return panel "NumberedScorePractice" {
  size = { 1334, 300 },
  image "paper" { anchor = "stretch", color = "#FFF6E5", raycastTarget = false },
  panel "layer" { anchor = "center", size = { 1334, 300 }, script "NumberedScoreLayer" {} },
  panel "countdown" {
    anchor = "center", size = { 220, 220 },
    image "disc" { anchor = "stretch", sprite = sprite "notation/art/countdown_disc", preserveAspect = true,
                   raycastTarget = false },
    text "number" { anchor = "stretch", text = "4", fontSize = 120, bold = true, align = "center", color = "#3B3355",
                    raycastTarget = false },
  },
  text "score" { anchor = "topRight", x = -90, y = -40, size = { 160, 60 }, text = "0", fontSize = 40,
                 align = "center", color = "#3B3355", raycastTarget = false },
  script "NumberedScorePractice" { numberedScoreLayer = node "layer", countdownContentNode = node "countdown",
                                   countdownText = node "countdown/number", scoreText = node "score" },
}
