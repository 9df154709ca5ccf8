-- A solfège badge.
return image "RollCall" { size = { 60, 60 }, sprite = sprite "kit/art/icon_note", raycastTarget = false }
