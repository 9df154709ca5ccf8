-- The trumpet: a golden loop of tube with three valves on top and a wide bell. Holding a valve pushes it down and
-- plays the tune; letting go lifts it again.
local valves, keyNodes = {}, {}
for i = 1, 3 do
  valves[#valves + 1] = kit.solid("Valve" .. i) { touch = true, layer = 0, shape = "cylinder", at = { -0.14 + (i - 1) * 0.14, 0.2, 0 },
                                                   size = { 0.1, 0.28, 0.1 }, hit = { 0.12, 0.3, 0.12 }, color = "#F2C14E",
    kit.solid "Cap" { shape = "cylinder", at = { 0, 0.16, 0 }, size = { 0.13, 0.04, 0.13 }, color = "#FFF1B8" },
  }
  keyNodes[#keyNodes + 1] = node("Shape/Valves/Valve" .. i)
end
return group "Trumpet" {
  layer = 10,
  scale = { 1.5, 1.5, 1.5 },
  kit.holder "Shape" { at = { 0, 0.15, 0 }, turn = { -25, 0, 0 },
    kit.solid "Pipe" { body = true, shape = "tube", radius = 0.04, color = "#E8B33C", sides = 14,
                       path = { { -0.75, 0.02, 0 }, { 0.3, 0.02, 0 }, { 0.45, -0.08, 0 }, { 0.3, -0.18, 0 },
                                { -0.3, -0.18, 0 }, { -0.45, -0.08, 0 }, { -0.3, 0.0, 0.05 } },
                       hit = { 1.3, 0.3, 0.12 }, hitAt = { -0.1, -0.08, 0 } },
    kit.solid "Bell" { shape = "cone", at = { 0.62, 0.02, 0 }, turn = { 0, 0, 90 }, size = { 0.42, 0.34, 0.42 },
                       color = "#F2C14E", sides = 28 },
    kit.solid "Mouthpiece" { shape = "cone", at = { -0.8, 0.02, 0 }, turn = { 0, 0, -90 }, size = { 0.1, 0.12, 0.1 },
                             color = "#C9CED8" },
    group "Valves" { layer = 10, valves },
  },
  script "Trumpet" { Keys = keyNodes, layerMask = 9 },
}
