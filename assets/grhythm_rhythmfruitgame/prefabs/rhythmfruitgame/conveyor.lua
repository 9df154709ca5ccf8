-- The belt the fruits ride on, from just behind the cursor off the right edge: they are caught at its red mark. It
-- belongs to the play, and goes with it under the end card.
return image "Conveyor" { tag = "PlayOnly", size = { 1100, 96 }, y = 40,
                          sprite = sprite "grhythm_rhythmfruitgame/art/conveyor", raycastTarget = false }
