-- The stave scene's demo video: a star twinkles over the djembe, which bounces to the beat between two hands that
-- strike in turn.
return canvas "TwinkleDjembe" {
  kit.backdrop "stage" { anchor = "stretch" },
  image "star" { x = 0, y = 230, size = { 150, 150 }, sprite = sprite "ui/art/star", preserveAspect = true,
    script "Motion" { from = 0.1, pulse = 0.12, sway = 8, period = 1.36 },
  },
  image "djembe" { x = 0, y = -40, size = { 220, 286 }, sprite = sprite "drumdjembe/art/djembe", preserveAspect = true,
    script "Motion" { from = 0.1, bob = 14, period = 0.68 },
  },
  image "left" { x = -200, y = 100, size = { 144, 192 }, sprite = sprite "drumdjembe/art/hand_low_left",
                 preserveAspect = true,
    script "Motion" { from = 0.1, bob = 20, period = 1.36 },
  },
  image "right" { x = 200, y = 100, size = { 144, 192 }, sprite = sprite "drumdjembe/art/hand_low_right",
                  preserveAspect = true,
    script "Motion" { from = 0.1, bob = 20, period = 1.36, phase = 0.68 },
  },
}
