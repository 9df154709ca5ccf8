-- The rhythm sign under a fruit.
return image "BeatNote" { size = { 40, 70 }, sprite = sprite "grhythm_rhythmfruitgame/art/sign_quarter",
                          raycastTarget = false }
