-- A chord name over the score (the drum panel keeps the window of chords, but draws none).
return panel "ChorePic" { anchor = "left", size = { 120, 60 } }
