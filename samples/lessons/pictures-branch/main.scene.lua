-- The picture lesson's video: the owl sends the child to play the pictures on the piano, waits while the child
-- plays, and cheers when the practice is done.
return canvas "PicturesBranch" {
  kit.backdrop "stage" { anchor = "stretch" },
  kit.mascot "owl" {
    x = 0, y = -60, size = { 260, 284 },
    script "Motion" { from = 0.2, bob = 12, period = 0.75 },
  },
  kit.bubble "piano" { picture = sprite "kit/art/icon_piano", x = 300, y = 140, size = { 200, 200 }, from = 0.05, to = 3 },
  kit.bubble "bravo" { picture = sprite "kit/art/icon_star", x = 300, y = 140, size = { 200, 200 }, from = 3.5, to = 9 },
}
