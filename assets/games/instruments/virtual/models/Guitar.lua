-- The guitar lies on its back with its neck to the right: six strings, each played by touching it, the first string
-- lowest in pitch.
-- The body: two bouts joined at a waist.
local function bodyOutline() return kit.bodyOutline({ -0.5, 0.45 }, { 0.15, 0.34 }, { -0.11, 0.27, 0.3 }) end
local body = bodyOutline()
local strings = {}
for i = 1, 6 do
  local z = (3.5 - i) * 0.06
  strings[#strings + 1] = kit.solid("String" .. i) {
    touch = true, shape = "tube", path = { { -1.22, 0, 0 }, { 1.22, 0, 0 } }, radius = 0.008 + (6 - i) * 0.002,
    at = { 0.5, 0.085, z }, hit = { 2.4, 0.05, 0.054 }, color = "#FFFFFF", sides = 8,
  }
end

return group "Guitar" {
  layer = 10,
  scale = { 1.25, 1.25, 1.25 },
  -- Tilted up towards the child, as if held on a lap.
  kit.holder "Shape" { at = { -0.45, 0.15, 0 }, turn = { -48, 0, 0 },
  kit.solid "Body" { body = true, shape = "slab", outline = body, size = { 1, 1, 0.16 }, rounding = 0.4,
                     turn = { 90, 0, 0 }, hit = { 1.5, 0.96, 0.16 }, hitAt = { -0.24, 0, 0 }, color = "#F2B66D",
    kit.solid "Hole" { shape = "cylinder", turn = { 90, 0, 0 }, at = { -0.12, 0, -0.082 }, size = { 0.3, 0.01, 0.3 },
                       color = "#3B3355" },
    kit.solid "Bridge" { shape = "rounded", at = { -0.68, 0, -0.09 }, size = { 0.08, 0.34, 0.03 }, color = "#6B3A22" },
  },
  kit.solid "Neck" { shape = "rounded", rounding = 0.3, at = { 1.08, 0.03, 0 }, size = { 1.22, 0.07, 0.3 },
                     color = "#6B3A22", wood = true },
  kit.solid "Head" { shape = "rounded", rounding = 0.4, at = { 1.84, 0.03, 0 }, size = { 0.34, 0.08, 0.38 },
                     color = "#6B3A22", wood = true },
  group "Strings" { layer = 10, strings },
  },
  script "Guitar" {},
}
