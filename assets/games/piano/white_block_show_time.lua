-- The count-down over the white-tile board.
return panel "ShowTimeBG" { anchor = "stretch",
  image "dim" { anchor = "stretch", color = "#3B335566", raycastTarget = false },
  circle "disc" { size = { 220, 220 }, color = "#FFC845", raycastTarget = false },
  text "ShowTime" { size = { 220, 220 }, text = "3", fontSize = 120, bold = true, align = "center", color = "#3B3355",
                    raycastTarget = false },
}
