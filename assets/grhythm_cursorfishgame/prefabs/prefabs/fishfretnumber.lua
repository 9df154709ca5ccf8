-- A finger on a chord's fret: its number in a dot.
return circle "FIshFretNumber" { size = { 16, 16 }, color = "#FF7A6B", raycastTarget = false,
  text "Text" { anchor = "stretch", size = { 8, 8 }, text = "1", fontSize = 24, bold = true, align = "center",
                color = "#FFFFFF", raycastTarget = false },
}
