-- Above a chord's string: O plays it open, X keeps it quiet.
return panel "FIshFretXO" { size = { 18, 18 },
  text "Text" { anchor = "stretch", size = { 10, 10 }, text = "○", fontSize = 24, bold = true, align = "center",
                color = "#3B3355", raycastTarget = false },
}
