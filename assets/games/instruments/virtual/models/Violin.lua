-- The violin lies on its back with its scroll to the right; the bow crosses its strings. The child holds the bow to
-- play and draws it up and down within its box.
-- The body: two bouts joined at a waist.
local function bodyOutline() return kit.bodyOutline({ -0.36, 0.27 }, { 0.2, 0.23 }, { -0.06, 0.15, 0.2 }) end
local body = bodyOutline()
local strings = {}
for i = 1, 4 do
  strings[#strings + 1] = kit.solid("String" .. i) {
    shape = "tube", path = { { -0.5, 0, 0 }, { 0.98, 0, 0 } }, radius = 0.004, at = { 0, 0.08, (2.5 - i) * 0.03 },
    color = "#EDE6D6", sides = 6,
  }
end

return group "Violin" {
  layer = 10,
  -- From the body's foot to its scroll within the stage's breadth.
  scale = { 1.3, 1.3, 1.3 },
  -- Tilted up towards the child.
  kit.holder "Shape" { at = { -0.2, 0.02, 0 }, turn = { -45, 0, 0 },
  kit.solid "Body" { body = true, shape = "slab", outline = body, size = { 1, 1, 0.12 }, rounding = 0.45,
                     turn = { 90, 0, 0 }, hit = { 1.04, 0.56, 0.12 }, hitAt = { -0.1, 0, 0 }, color = "#C8672E", wood = true,
    kit.solid "Bridge" { shape = "rounded", at = { -0.12, 0, -0.07 }, size = { 0.03, 0.16, 0.05 }, color = "#F3D9A4" },
  },
  kit.solid "Fingerboard" { shape = "rounded", rounding = 0.3, at = { 0.5, 0.07, 0 }, size = { 0.86, 0.04, 0.1 },
                            color = "#2E2A3A" },
  kit.solid "Scroll" { shape = "ball", at = { 1.02, 0.06, 0 }, size = { 0.14, 0.12, 0.12 }, color = "#A9521F", wood = true },
  group "Strings" { layer = 10, strings },
  kit.solid "Bow" {
    touch = true, shape = "tube", path = { { 0, 0, -0.55 }, { 0, 0, 0.55 } }, radius = 0.014, at = { -0.28, 0.14, -0.05 },
    turn = { 0, -8, 0 }, hit = { 0.2, 0.08, 1.14 }, color = "#6B3A22", sides = 10,
    kit.solid "Hair" { shape = "box", at = { 0.03, -0.015, 0 }, size = { 0.02, 0.01, 1.04 }, color = "#FFF6E5" },
    kit.solid "Frog" { shape = "rounded", at = { 0.02, -0.01, -0.55 }, size = { 0.06, 0.06, 0.1 }, color = "#3B3355" },
  },
  },
  script "Violin" {
    Keys = { node "Shape/Bow" },
    clampInfo = { isClamp = true, relativity = 1, Bounds = { 0.16, 0, 0.9 }, BoundsOffset = { -0.28, 0.14, -0.05 } },
  },
}
