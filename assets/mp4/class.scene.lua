-- The lesson editor's demo video: a teacher's guitar on the stage, a note rising from it on every beat.
return canvas "ClassGuitar" {
  kit.backdrop "stage" { anchor = "stretch" },
  image "guitar" { x = -40, y = -60, size = { 260, 340 }, sprite = sprite "practice/art/instrument_guitar",
                   preserveAspect = true, script "Motion" { from = 0.1, sway = 4, period = 1.0 } },
  image "note" { x = 160, y = 160, size = { 110, 110 }, sprite = sprite "kit/art/icon_note", preserveAspect = true,
                 script "Motion" { from = 0.1, bob = 30, pulse = 0.1, period = 0.5 } },
}
