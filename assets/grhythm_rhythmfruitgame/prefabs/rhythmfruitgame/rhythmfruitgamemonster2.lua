-- The little monster that naps on a rest of the score: a beat without a note is one nobody taps for.
return image "RhythmFruitGameMonster2" { size = { 110, 120 }, sprite = sprite "grhythm_rhythmfruitgame/art/monster",
                                         preserveAspect = true, raycastTarget = false }
