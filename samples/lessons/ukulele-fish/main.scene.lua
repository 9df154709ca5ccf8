-- The ukulele lesson's video: the owl by the sea, while the fish plays the song and then the child strums it.
return canvas "UkuleleFish" {
  kit.backdrop "beach" { anchor = "stretch" },
  kit.mascot "owl" {
    x = 480, y = -170, size = { 200, 218 },
    script "Motion" { from = 0.2, bob = 14, period = 1.6 },
  },
}
