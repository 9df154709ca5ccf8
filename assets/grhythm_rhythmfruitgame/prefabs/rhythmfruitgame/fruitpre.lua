-- A fruit on its way into the bottle or off the belt.
return image "FruitPre" { size = { 110, 150 }, sprite = sprite "grhythm_rhythmfruitgame/art/apple", preserveAspect = true,
                          raycastTarget = false }
