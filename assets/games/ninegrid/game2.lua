return kit.nineBoard "game2" { cells = 9 }
