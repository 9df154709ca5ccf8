-- The ukulele: a small guitar with four strings; holding a string plays the tune, and the string held stops glowing.
-- The body: two bouts joined at a waist.
local function bodyOutline() return kit.bodyOutline({ -0.3, 0.3 }, { 0.12, 0.24 }, { -0.05, 0.19, 0.18 }) end
local strings, keyNodes = {}, {}
for i = 1, 4 do
  strings[#strings + 1] = kit.solid("String" .. i) {
    touch = true, shape = "tube", path = { { -0.75, 0, 0 }, { 0.75, 0, 0 } }, radius = 0.009, at = { 0.3, 0.08, (2.5 - i) * 0.07 },
    hit = { 1.5, 0.05, 0.06 }, color = "#FFFFFF", sides = 8 }
  keyNodes[#keyNodes + 1] = node("Shape/Strings/String" .. i)
end
return group "Ukulele" {
  layer = 10,
  scale = { 1.6, 1.6, 1.6 },
  kit.holder "Shape" { at = { -0.25, 0.15, 0 }, turn = { -48, 0, 0 },
    kit.solid "Body" { body = true, shape = "slab", outline = bodyOutline(), size = { 1, 1, 0.14 }, rounding = 0.4,
                       turn = { 90, 0, 0 }, hit = { 0.96, 0.6, 0.14 }, hitAt = { -0.12, 0, 0 }, color = "#FF9F6B",
      kit.solid "Hole" { shape = "cylinder", turn = { 90, 0, 0 }, at = { 0.02, 0, -0.072 }, size = { 0.2, 0.01, 0.2 },
                         color = "#3B3355" },
    },
    kit.solid "Neck" { shape = "rounded", at = { 0.72, 0.03, 0 }, size = { 0.76, 0.06, 0.26 }, color = "#6B3A22", wood = true },
    group "Strings" { layer = 10, strings },
  },
  script "Ukulele" { Keys = keyNodes },
}
