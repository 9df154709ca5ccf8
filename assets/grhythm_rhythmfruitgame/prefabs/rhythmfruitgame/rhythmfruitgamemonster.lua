-- The little dog that sits on a rest of a score: a beat without a note is a beat the dog keeps quiet.
return image "RhythmFruitGameMonster" { size = { 110, 110 }, sprite = sprite "grhythm_rhythmfruitgame/art/dog",
                                        preserveAspect = true, raycastTarget = false }
