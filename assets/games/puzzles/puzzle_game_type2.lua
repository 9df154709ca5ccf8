-- One of the instrument jigsaw's five layouts; the parts and their table are in games/puzzles/kit.lua.
return kit.puzzleLayout "PuzzleGameType2" { layout = 2 }
