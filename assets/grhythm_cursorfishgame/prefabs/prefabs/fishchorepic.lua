-- A chord's box above the strip: its name, the frets and where the fingers go.
return panel "FIshChorePic" { size = { 110, 130 },
  image "Board" { y = -3, size = { 100, 88 }, sprite = sprite "grhythm_cursorfishgame/sprites/sprites/chord_board_4", raycastTarget = false },
  text "MarkName" { y = 68, size = { 140, 44 }, text = "C", fontSize = 36, bold = true, align = "center",
                    color = "#3B3355", raycastTarget = false },
  text "FretText" { x = -66, y = 5, size = { 30, 30 }, text = "", fontSize = 24, bold = true,
                    align = "center", color = "#3B3355", raycastTarget = false, active = false },
}
