-- A ring that fills round, with a percentage or a value over its total in the middle.
local c = kit.colors
return panel "CircleProgressBar" {
  size = { 200, 200 },
  circle "BackImg" { anchor = "stretch", color = "#3B335526", thickness = 22, raycastTarget = false },
  image "ForeImg" { anchor = "stretch", sprite = sprite "ui/art/radio_on", color = c.grass, filled = "radial",
                    raycastTarget = false },
  circle "face" { size = { 150, 150 }, color = c.paper, raycastTarget = false },
  text "ProgressText" { size = { 150, 60 }, text = "0%", fontSize = 40, bold = true, align = "center", color = c.ink,
                        raycastTarget = false },
  text "CurrentValueText" { x = -30, size = { 80, 60 }, text = "0", fontSize = 40, bold = true, align = "right",
                            color = c.ink, raycastTarget = false },
  text "TotalValueText" { x = 36, size = { 80, 60 }, text = "/100", fontSize = 28, align = "left", color = c.ink,
                          raycastTarget = false },
  script "CircleProgressBar" {},
}
