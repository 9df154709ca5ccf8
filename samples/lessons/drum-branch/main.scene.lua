-- The drum lesson's video: the owl sends the child to beat the drum along the footprints; after the branch it
-- cheers.
return canvas "DrumBranch" {
  kit.backdrop "stage" { anchor = "stretch" },
  kit.mascot "owl" {
    x = 0, y = -60, size = { 260, 284 },
    script "Motion" { from = 0.2, bob = 12, period = 0.75 },
  },
  kit.bubble "drum" { picture = sprite "kit/art/icon_drum", x = 300, y = 140, size = { 200, 200 }, from = 0.05, to = 2.8 },
  kit.bubble "bravo" { picture = sprite "kit/art/icon_star", x = 300, y = 140, size = { 200, 200 }, from = 3.0, to = 20 },
}
