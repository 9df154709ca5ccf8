-- The teacher's video of the djembe branch: the djembe bounces to the beat between two hands that strike in turn.
return canvas "DjembeTeacher" {
  kit.backdrop "stage" { anchor = "stretch" },
  image "djembe" { x = 0, y = -20, size = { 220, 286 }, sprite = sprite "drumdjembe/art/djembe", preserveAspect = true,
    script "Motion" { from = 0.1, bob = 14, period = 0.75 },
  },
  image "left" { x = -200, y = 120, size = { 144, 192 }, sprite = sprite "drumdjembe/art/hand_low_left", preserveAspect = true,
    script "Motion" { from = 0.1, bob = 20, period = 1.5 },
  },
  image "right" { x = 200, y = 120, size = { 144, 192 }, sprite = sprite "drumdjembe/art/hand_low_right", preserveAspect = true,
    script "Motion" { from = 0.85, bob = 20, period = 1.5 },
  },
}
