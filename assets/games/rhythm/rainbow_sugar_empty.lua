-- The empty slot of one rest.
return image "RainbowSugarEmpty" { size = { 200, 60 }, sprite = sprite "games/rhythm/art/slot", raycastTarget = false }
