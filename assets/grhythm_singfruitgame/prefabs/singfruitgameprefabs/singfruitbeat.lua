-- A note that wears a fruit: the fruit picture, the note picture over it, its solfège name and badge, the ledger
-- line of a low do, and the glow of a note sung right.
return image "SingFruitBeat" {
  size = { 122, 191 }, sprite = sprite "grhythm_rhythmfruitgame/art/pear", preserveAspect = true, raycastTarget = false,
  image "Effect" { size = { 180, 220 }, sprite = sprite "grhythm_rhythmfruitgame/art/flash", raycastTarget = false, active = false },
  -- The picture the child sees: it stands on its note's place, its body where the note head would be.
  image "Image" { size = { 122, 191 }, sprite = sprite "grhythm_rhythmfruitgame/art/pear", preserveAspect = true,
                  raycastTarget = false, pivot = { 0.5, 0.25 } },
  image "Line" { y = -60, size = { 140, 8 }, color = "#3B3355", raycastTarget = false, active = false },
  image "RollCallImg" { y = 38, size = { 60, 60 }, sprite = sprite "kit/art/icon_note", raycastTarget = false, active = false },
  text "Text" { anchor = "top", y = 77.5, x = -5, size = { 110, 40 }, text = "", fontSize = 30, bold = true, align = "center",
                color = "#3B3355", raycastTarget = false },
}
