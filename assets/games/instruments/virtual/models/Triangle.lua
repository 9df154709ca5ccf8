-- The triangle hangs in front of the child; each side rings its own note, and the beater flies to the side touched.
local h = 0.9
local a, b, c = { -0.55, -h / 2, 0 }, { 0.55, -h / 2, 0 }, { 0, h / 2 + 0.1, 0 }
local function side(name, from, to)
  local mid = { (from[1] + to[1]) / 2, (from[2] + to[2]) / 2, 0 }
  return kit.solid(name) { touch = true, shape = "tube", at = mid, radius = 0.03, sides = 10, color = "#C9CED8",
                           path = { { from[1] - mid[1], from[2] - mid[2], 0 }, { to[1] - mid[1], to[2] - mid[2], 0 } },
                           hit = { math.abs(to[1] - from[1]) + 0.12, math.abs(to[2] - from[2]) + 0.12, 0.12 } }
end
return group "Triangle" {
  layer = 10,
  scale = { 0.85, 0.85, 0.85 },
  kit.holder "Frame" { at = { 0, 0.2, 0.3 },
    kit.solid "Stand" { body = true, shape = "tube", radius = 0.02, path = { { 0, 0.62, 0 }, { 0, 1.1, 0 } },
                        hit = { 0.1, 0.5, 0.1 }, hitAt = { 0, 0.86, 0 }, color = "#FF7A6B" },
    group "Sides" { layer = 10, side("Bottom", a, b), side("Right", b, c), side("Left", c, a) },
    kit.solid "Beater" { shape = "tube", at = { 0.75, 0.1, -0.1 }, radius = 0.018, color = "#6B3A22",
                         path = { { 0, 0, 0 }, { 0.4, 0.3, 0 } },
      kit.solid "Knob" { shape = "ball", size = { 0.07, 0.07, 0.07 }, color = "#FFC845" },
    },
  },
  script "Triangle" { rapper = node "Frame/Beater" },
}
