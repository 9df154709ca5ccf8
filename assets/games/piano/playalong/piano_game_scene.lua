-- The scene "PianoGameForMusicScore": the older play-along game on its own, from the practice shelf. The game is
-- the child "PianoGameForMusicScore" of "Canvas", the name the host bridge looks for.
return canvas "Canvas" {
  script "LandscapeWhileOpen" {},
  kit.playAlong "PianoGameForMusicScore" { under = "PianoGameForMusicScore/" },
  script "PianoGameMusicPalyScene" {
    pianoGame = node "PianoGameForMusicScore",
    mnPractice = node "PianoGameForMusicScore/Board/StaveBackGround/StaveLayer/MnLayerMask",
  },
}
