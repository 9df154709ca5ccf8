-- A two-digit fret beside a strum.
return panel "FIshFretTwo" { size = { 40, 30 },
  text "Text" { anchor = "stretch", text = "10", fontSize = 24, bold = true, align = "center", color = "#3B3355",
                raycastTarget = false },
}
