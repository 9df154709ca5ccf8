-- The harp stands on the stage: a golden frame with ten strings. A finger swept across the strings plays the tune,
-- which stops a moment after the finger leaves; the glow between the strings shows where to sweep.
local strings = {}
for i = 1, 10 do
  local x = -0.55 + (i - 1) * 0.12
  local top = 0.35 + (i - 1) * 0.075
  strings[#strings + 1] = kit.solid("String" .. i) {
    touch = true, shape = "tube", at = { x, 0, 0 }, path = { { 0, -0.55, 0 }, { 0, top, 0 } }, radius = 0.008, sides = 6,
    hit = { 0.11, top + 0.55, 0.1 }, hitAt = { 0, (top - 0.55) / 2, 0 }, color = i % 3 == 1 and "#FF7A6B" or "#FFF6E5" }
end
return group "Harp" {
  layer = 10,
  scale = { 0.58, 0.58, 0.58 },
  kit.holder "Shape" { at = { 0, 0.22, 0.5 },
    kit.solid "Column" { body = true, shape = "tube", radius = 0.06, path = { { -0.7, -0.6, 0 }, { -0.72, 1.1, 0 } },
                         hit = { 0.16, 1.7, 0.16 }, hitAt = { -0.71, 0.25, 0 }, color = "#E8B33C" },
    kit.solid "Neck" { shape = "tube", radius = 0.05, color = "#E8B33C",
                       path = { { -0.72, 1.1, 0 }, { -0.2, 1.02, 0 }, { 0.3, 1.2, 0 }, { 0.62, 1.08, 0 } } },
    kit.solid "Soundboard" { shape = "tube", radius = 0.07, path = { { -0.66, -0.6, 0 }, { 0.62, 1.0, 0 } }, color = "#B8743E" },
    kit.solid "Base" { shape = "rounded", at = { 0, -0.62, 0 }, size = { 1.5, 0.1, 0.3 }, color = "#9B5B33", wood = true },
    group "Strings" { layer = 10, strings },
    kit.solid "HighLightArea" { shape = "box", at = { -0.02, 0.05, 0.08 }, size = { 1.0, 0.9, 0.005 }, color = "#FFF6E5" },
  },
  script "Harp" { highLightArea = node "Shape/HighLightArea" },
}
