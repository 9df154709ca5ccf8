-- A fruit on the belt: its picture is chosen by the note's value, its rhythm sign hangs under it.
return image "RhythmFruitGameBeatNote" { size = { 110, 150 }, sprite = sprite "grhythm_rhythmfruitgame/art/apple",
                                         preserveAspect = true, raycastTarget = false }
