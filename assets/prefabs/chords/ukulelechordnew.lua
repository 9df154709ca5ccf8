-- A ukulele chord diagram (four strings), drawn by ChordNode.
return kit.chordDiagram "UkuleleChordNew" { strings = 4 }
