-- The saxophone: a curved golden tube ending in a wide bell, with keys down its front; holding a key plays the tune.
local keys, keyNodes = {}, {}
for i = 1, 4 do
  keys[#keys + 1] = kit.solid("Key" .. i) { touch = true, shape = "cylinder", at = { 0.08, 0.55 - i * 0.2, -0.02 },
                                             turn = { 0, 0, 90 }, size = { 0.11, 0.04, 0.11 }, hit = { 0.2, 0.2, 0.2 },
                                             color = "#FFF1B8" }
  keyNodes[#keyNodes + 1] = node("Shape/Keys/Key" .. i)
end
return group "Saxophone" {
  layer = 10,
  scale = { 0.75, 0.75, 0.75 },
  kit.holder "Shape" { at = { 0, 0.24, 0.3 }, turn = { 0, 40, 0 },
    kit.solid "Tube" { body = true, shape = "tube", radius = 0.075, color = "#E8B33C", sides = 16,
                       path = { { -0.05, 0.75, 0 }, { 0, 0.4, 0 }, { 0, -0.2, 0 }, { 0.12, -0.45, 0 }, { 0.35, -0.4, 0 },
                                { 0.45, -0.1, 0 } }, hit = { 0.5, 1.3, 0.16 }, hitAt = { 0.2, 0.15, 0 } },
    kit.solid "Bell" { shape = "cone", at = { 0.46, 0.05, 0 }, turn = { 180, 0, 0 }, size = { 0.36, 0.3, 0.36 },
                       color = "#F2C14E" },
    kit.solid "Neck" { shape = "tube", radius = 0.03, path = { { -0.05, 0.75, 0 }, { -0.3, 0.85, 0 } }, color = "#3B3355" },
    group "Keys" { layer = 10, keys },
  },
  script "Saxophone" { Keys = keyNodes },
}
