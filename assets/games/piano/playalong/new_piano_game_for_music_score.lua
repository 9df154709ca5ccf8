-- The newer play-along game (type 109): the grand or the single staff, the screen keys or a real piano, and the
-- recording of the child's playing.
return kit.playAlong "NewPianoGameForMusicScore" { newer = true }
