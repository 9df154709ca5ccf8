-- The teaching video: the meadow, the mascot nodding along, and the bunch of bells shaken where the bells' part
-- plays (100 beats a minute, a bar of the woodblock first): on every word of "jingle bells", then on the strong beats.
local beat = 60 / 100
-- The beats the bells are shaken on, from one to the next, counted from the start of the woodblock's bar.
local shaken = { 4, 7, 8, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 27, 28, 29, 30, 31, 32, 33, 34, 35 }
local moves = {}
for i, b in ipairs(shaken) do moves[i] = b * beat end
return canvas "Teacher" {
  image "meadow" { sprite = sprite "kit/art/backdrop_meadow", anchor = "stretch", raycastTarget = false },
  kit.mascot "owl" {
    x = -330, y = -60, size = { 330, 360 },
    script "Motion" { from = 0, bob = 14, period = beat },
  },
  image "bells" {
    sprite = sprite "games/trains/art/bunch_bell", size = { 360, 360 }, x = 250, y = 20, raycastTarget = false,
    script "Motion" { from = 0.2, pop = 0.4, pulse = 0.12, sway = 12, period = beat, phase = 4 * beat, moves = moves },
  },
}
