return kit.nineBoard "game1" { cells = 4 }
