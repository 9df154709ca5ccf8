-- The ukulele: a small guitar with four strings; holding a string plays the tune, and the string held stops glowing.
local function bodyOutline()
  local function half(x)
    local function bout(c, r) local d = r * r - (x - c) * (x - c) return d > 0 and math.sqrt(d) or 0 end
    return math.max(bout(-0.3, 0.3), bout(0.12, 0.24), math.min(0.2, bout(-0.09, 0.42)))
  end
  local pts, n = {}, 24
  for i = 0, n do local x = -0.599 + 0.959 * i / n pts[#pts + 1] = { x, -half(x) } end
  for i = n - 1, 1, -1 do local x = -0.599 + 0.959 * i / n pts[#pts + 1] = { x, half(x) } end
  return pts
end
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
