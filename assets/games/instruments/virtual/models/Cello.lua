-- The cello stands with its neck up, bigger and darker than the violin; holding its bow plays the tune.
-- The body: two bouts joined by a waist that curves in.
local function bodyOutline() return kit.bodyOutline({ -0.4, 0.34 }, { 0.24, 0.28 }, { -0.05, 0.2, 0.25 }) end
local strings = {}
for i = 1, 4 do
  strings[#strings + 1] = kit.solid("String" .. i) {
    shape = "tube", path = { { -0.6, 0, 0 }, { 1.3, 0, 0 } }, radius = 0.006, at = { 0, 0.125, (2.5 - i) * 0.04 },
    color = "#EDE6D6", sides = 6 }
end
return group "Cello" {
  layer = 10,
  scale = { 0.58, 0.58, 0.58 },
  -- Tilted up towards the child as the others are, but standing: its neck points up the screen, away from the
  -- child, and the bow lies across the strings below the fingerboard.
  kit.holder "Shape" { at = { 0, 0.58, -0.66 }, turn = { -50, 0, 0 },
    kit.holder "Standing" { at = { 0, 0, -0.3 }, turn = { 0, -90, 0 },
      kit.solid "Body" { body = true, shape = "slab", outline = bodyOutline(), size = { 1, 1, 0.16 }, rounding = 0.45,
                         turn = { 90, 0, 0 }, hit = { 1.26, 0.7, 0.16 }, hitAt = { -0.1, 0, 0 }, color = "#8E4320", wood = true },
      kit.solid "Fingerboard" { shape = "rounded", at = { 0.78, 0.09, 0 }, size = { 1.1, 0.05, 0.13 }, color = "#2E2A3A" },
      kit.solid "Endpin" { shape = "tube", path = { { -0.7, 0, 0 }, { -0.95, 0, 0 } }, radius = 0.014, color = "#9AA0AC",
                           sides = 8 },
      kit.solid "Scroll" { shape = "ball", at = { 1.4, 0.08, 0 }, size = { 0.18, 0.16, 0.16 }, color = "#6F3418", wood = true },
      -- What tells a cello from a box: the strings run from the tailpiece over the bridge up the fingerboard to
      -- the pegs, beside two f-holes.
      kit.solid "Tailpiece" { shape = "rounded", at = { -0.52, 0.1, 0 }, size = { 0.2, 0.02, 0.11 }, color = "#2E2A3A" },
      kit.solid "Bridge" { shape = "rounded", at = { -0.26, 0.1, 0 }, size = { 0.035, 0.05, 0.19 }, color = "#F3D9A4" },
      kit.solid "FHoleLeft" { shape = "rounded", at = { -0.22, 0.082, -0.13 }, size = { 0.24, 0.006, 0.028 },
                              color = "#3B1F10" },
      kit.solid "FHoleRight" { shape = "rounded", at = { -0.22, 0.082, 0.13 }, size = { 0.24, 0.006, 0.028 },
                               color = "#3B1F10" },
      kit.solid "PegLeft" { shape = "ball", at = { 1.3, 0.08, -0.1 }, size = { 0.06, 0.06, 0.06 }, color = "#6F3418" },
      kit.solid "PegRight" { shape = "ball", at = { 1.3, 0.08, 0.1 }, size = { 0.06, 0.06, 0.06 }, color = "#6F3418" },
      group "Strings" { layer = 10, strings },
    },
    kit.solid "Bow" {
      touch = true, shape = "tube", path = { { -0.6, 0, 0 }, { 0.6, 0, 0 } }, radius = 0.016, at = { 0.05, 0.17, -0.64 },
      hit = { 1.24, 0.1, 0.16 }, color = "#6B3A22", sides = 10,
      kit.solid "Hair" { shape = "box", at = { 0, -0.02, 0.035 }, size = { 1.12, 0.01, 0.025 }, color = "#FFF6E5" },
    },
  },
  script "Cello" {
    Keys = { node "Shape/Bow" },
    clampInfo = { isClamp = true, relativity = 1, Bounds = { 0.3, 0, 0.2 }, BoundsOffset = { 0.05, 0.17, -0.64 } },
  },
}
