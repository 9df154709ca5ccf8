-- A fret beside a strum that the chord's box does not show.
return panel "FIshFretOne" { size = { 30, 30 },
  text "Text" { anchor = "stretch", text = "0", fontSize = 24, bold = true, align = "center", color = "#3B3355",
                raycastTarget = false },
}
