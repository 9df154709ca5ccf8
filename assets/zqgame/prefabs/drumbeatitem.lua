-- One beat of the drum score: a strip cell that holds its note "DrumNoteItem0".
return panel "DrumBeatItem" { anchor = "left", pivot = { 0, 0.5 }, size = { 120, 80 } }
