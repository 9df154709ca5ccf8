-- One note of a beat: a pebble on its string with the fret to press, or the chord-tone mark; a strum or an
-- arpeggio is one tall pebble with its arrow.
return image "FIshNoteItem" { anchor = "left", pivot = { 0, 0.5 }, size = { 60, 34 }, sprite = sprite "grhythm_cursorfishgame/sprites/sprites/note",
                              raycastTarget = false,
  text "Fret1" { anchor = "left", x = 22, size = { 40, 34 }, text = "0", fontSize = 26, bold = true, align = "center",
                 color = "#3B3355", raycastTarget = false },
  text "Fret2" { anchor = "left", x = 26, size = { 48, 34 }, text = "10", fontSize = 26, bold = true, align = "center",
                 color = "#3B3355", raycastTarget = false, active = false },
  image "FretX" { anchor = "left", x = 22, size = { 26, 26 }, sprite = sprite "grhythm_cursorfishgame/sprites/sprites/chord_tone", raycastTarget = false,
                  active = false },
  panel "StrokeOrArrpeggioImage" { anchor = "left", x = -14, size = { 20, 60 }, active = false,
    image "ArrowBody" { anchor = "stretch", size = { -6, -10 }, sprite = sprite "grhythm_cursorfishgame/sprites/sprites/strum_body", raycastTarget = false },
    image "ArrowTop" { anchor = "top", y = 10, size = { 26, 22 }, sprite = sprite "grhythm_cursorfishgame/sprites/sprites/correct_arrow", raycastTarget = false },
  },
}
