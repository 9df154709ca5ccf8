-- A drum hit on the score: the drum's footprint with the note value over it, the stick mark beside it and the place
-- where the verdict rises from.
local art = function(name) return sprite("zqgame/sprites/" .. name) end
return image "DrumNoteItem" { anchor = "left", size = { 84, 84 }, sprite = art "foot_star_0", raycastTarget = false,
  image "Note" { x = -6, y = 20, size = { 40, 64 }, sprite = art "note_quarter", raycastTarget = false },
  image "About" { x = 30, y = -30, size = { 36, 36 }, sprite = art "about_0", raycastTarget = false },
  panel "EffectParent" { size = { 0, 0 } },
}
