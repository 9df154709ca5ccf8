-- The teaching video: the meadow, the mascot nodding along, and the bunch of bells shaken on every beat of the
-- tune (100 beats a minute, a bar of the woodblock first).
local beat = 60 / 100
return canvas "Teacher" {
  image "meadow" { sprite = sprite "kit/art/backdrop_meadow", anchor = "stretch", raycastTarget = false },
  kit.mascot "owl" {
    x = -330, y = -60, size = { 330, 360 },
    script "Motion" { from = 0, bob = 14, period = beat },
  },
  image "bells" {
    sprite = sprite "games/trains/art/bunch_bell", size = { 360, 360 }, x = 250, y = 20, raycastTarget = false,
    script "Motion" { from = 0.2, pop = 0.4, pulse = 0.12, sway = 12, period = beat, phase = 4 * beat },
  },
}
