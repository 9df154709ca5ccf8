-- The djembe lesson's video: the djembe bounces under a sky while the score passes by, then the owl cheers.
return canvas "DjembeLesson" {
  kit.backdrop "meadow" { anchor = "stretch" },
  image "djembe" { x = -260, y = 40, size = { 200, 260 }, sprite = sprite "drumdjembe/art/djembe", preserveAspect = true,
    script "Motion" { from = 0.1, bob = 10, period = 0.75 },
  },
  kit.mascot "owl" { x = 260, y = 40, size = { 240, 262 }, script "Motion" { from = 7.8, bob = 12, period = 0.75 } },
  kit.bubble "bravo" { picture = sprite "kit/art/icon_star", x = 0, y = 180, size = { 180, 180 }, from = 8.0, to = 24 },
}
