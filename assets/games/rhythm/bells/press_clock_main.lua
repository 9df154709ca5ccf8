-- The older press the bell: the same board; a small bell on every note goes away when it is pressed in time.
return kit.bellBoard "RhythmPressClockMainPre" { staffTop = -170, staffScale = 0.85, staffRoom = 60,
  script "RhythmPressClockMain" {
    clockSprObj = node "Pieces/RhythmPressClockSpr", clockMissSprObj = node "Pieces/RhythmPressClockMissSpr",
    clockParObj = node "Pieces/RhythmClockNodePar", clockObj = node "Pieces/RhythmClockNode",
    clockLineObj = node "Pieces/RhythmClockNodeLine", rightParObj = node "Pieces/LightCirclePre",
    scoreParticalObj = node "Pieces/RhythmMusicalNotes",
  },
}
