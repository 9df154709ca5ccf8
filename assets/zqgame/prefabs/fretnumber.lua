-- A fret mark of a chord diagram, kept by the drum panel's pools for hosts that draw chords.
return text "FretNumber" { size = { 40, 40 }, text = "", fontSize = 28, align = "center", color = "#3B3355", raycastTarget = false }
