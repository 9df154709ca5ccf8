-- A quarter rest's picture, loaded from the material.
return image "SingFruitEmptyBeat" { size = { 90, 110 }, sprite = sprite "grhythm_singfruitgame/art/rest", preserveAspect = true,
                                    raycastTarget = false }
