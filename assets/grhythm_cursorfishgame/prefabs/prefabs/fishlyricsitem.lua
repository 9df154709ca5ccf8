-- One word of the song under its beat.
return text "FIshLyricsItem" { pivot = { 0, 0.5 }, size = { 60, 53 }, text = "", fontSize = 34, bold = true,
                               align = "left", wrap = false, color = "#3B3355", raycastTarget = false }
