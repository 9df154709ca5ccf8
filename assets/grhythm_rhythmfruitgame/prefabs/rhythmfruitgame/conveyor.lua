-- The belt at the cursor: the fruits are caught at its end.
return image "Conveyor" { size = { 300, 96 }, y = 40, sprite = sprite "grhythm_rhythmfruitgame/art/conveyor",
                          raycastTarget = false }
