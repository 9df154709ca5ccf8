-- The xylophone: eight bars in the colours of the rainbow, each named by its MIDI pitch; the bars of the tune's next
-- note glow, and the mallet goes where it is struck.
local pitches = { 60, 62, 64, 65, 67, 69, 71, 72 }
local colours = { "#FF7A6B", "#FFA24C", "#FFC845", "#7BD389", "#5CC8B8", "#7CC8F2", "#9B7EDE", "#E57FB5" }
local bars, keys = {}, {}
for i, pitch in ipairs(pitches) do
  local length = 1.15 - (i - 1) * 0.08
  bars[#bars + 1] = kit.solid(tostring(pitch)) {
    touch = true, shape = "rounded", rounding = 0.35, at = { (i - 4.5) * 0.34, 0.08, 0.1 }, size = { 0.28, 0.08, length },
    color = colours[i],
    kit.solid "PinA" { shape = "ball", at = { 0, 0.05, length / 2 - 0.12 }, size = { 0.05, 0.03, 0.05 }, color = "#C9CED8" },
    kit.solid "PinB" { shape = "ball", at = { 0, 0.05, -length / 2 + 0.12 }, size = { 0.05, 0.03, 0.05 }, color = "#C9CED8" },
  }
  keys[#keys + 1] = node("Bars/" .. pitch)
end
return group "Xylophone" {
  layer = 10,
  kit.solid "Frame" { body = true, shape = "rounded", at = { 0, -0.06, 0.1 }, size = { 2.9, 0.12, 1.2 }, rounding = 0.3,
                      color = "#9B5B33", wood = true },
  group "Bars" { layer = 10, bars },
  kit.solid "Mallet" { shape = "tube", at = { 1.6, 0.25, -0.4 }, radius = 0.02, path = { { 0, 0, 0 }, { 0.3, 0.1, -0.5 } },
                       color = "#6B3A22",
    kit.solid "Head" { shape = "ball", size = { 0.12, 0.12, 0.12 }, color = "#FF7A6B" },
  },
  script "Xylophone" { Keys = keys, rapper = node "Mallet" },
}
