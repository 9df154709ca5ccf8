-- A guitar chord diagram (six strings), drawn by ChordNode.
return kit.chordDiagram "ChordNew" { strings = 6 }
