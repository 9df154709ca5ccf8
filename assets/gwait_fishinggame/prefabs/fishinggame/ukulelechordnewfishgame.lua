-- The chord to play, drawn on the net: the ukulele diagram, with a background under its grid that matches the
-- grid's number of frets.
return kit.chordDiagram "UkuleleChordNewFishGame" { strings = 4, x = 245, y = 150, scale = { 1.1, 1.1, 1 },
  image "chordBG" { anchor = "center", y = -26, size = { 104, 104 }, raycastTarget = false },
}
