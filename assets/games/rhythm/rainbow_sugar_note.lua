-- The sugar of one note.
return image "RainbowSugar" { size = { 200, 60 }, sprite = sprite "games/rhythm/art/sugar_four", raycastTarget = false }
