-- A plain beat cell of the beat-item pool.
return panel "BeatItem" { anchor = "left", pivot = { 0, 0.5 }, size = { 120, 80 } }
