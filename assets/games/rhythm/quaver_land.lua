-- The land of one rest.
return image "QuaverEmptyLand" { size = { 200, 60 }, sprite = sprite "games/rhythm/art/land", raycastTarget = false }
