-- A finger on a chord's fret: its number in a dot. The digit reads at full text size; an ink rim keeps the part of
-- it that passes the small dot's edge seen on the light board.
return circle "FIshFretNumber" { size = { 16, 16 }, color = "#FF7A6B", raycastTarget = false,
  text "Text" { anchor = "stretch", size = { 8, 8 }, text = "1", fontSize = 24, bold = true, align = "center",
                color = "#FFFFFF", raycastTarget = false,
                script "Outline" { effectColor = "#3B3355", effectDistance = { 1, -1 } } },
}
