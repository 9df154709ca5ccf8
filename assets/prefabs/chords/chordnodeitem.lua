-- The chord diagram widget of lists and panels, styled by its owner.
return kit.chordItem "ChordNodeItem" {}
