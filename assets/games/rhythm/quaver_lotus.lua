-- The pad of one note.
return image "QuaverJumpLotus" { size = { 120, 60 }, sprite = sprite "games/rhythm/art/lotus", raycastTarget = false }
