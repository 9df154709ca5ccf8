-- The clarinet: a black tube with silver keys; holding a key plays the tune, and the key held stops glowing.
return group "Clarinet" {
  layer = 10,
  scale = { 1.3, 1.3, 1.3 },
  kit.holder "Shape" { at = { 0, 0.2, 0 }, turn = { -40, 0, 0 },
    kit.solid "Tube" { body = true, shape = "tube", radius = 0.06, path = { { -0.9, 0, 0 }, { 0.9, 0, 0 } },
                       hit = { 1.8, 0.12, 0.12 }, color = "#2E2A3A", sides = 16 },
    kit.solid "Bell" { shape = "cone", at = { 1.0, 0, 0 }, turn = { 0, 0, 90 }, size = { 0.34, 0.24, 0.34 }, color = "#2E2A3A" },
    kit.solid "Mouth" { shape = "cone", at = { -1.0, 0, 0 }, turn = { 0, 0, -90 }, size = { 0.12, 0.2, 0.12 }, color = "#3B3355" },
    group "Keys" {
      layer = 10,
    kit.solid "Key1" { touch = true, shape = "cylinder", at = { -0.45, 0.075, 0 }, size = { 0.1, 0.03, 0.1 },
                          hit = { 0.14, 0.08, 0.14 }, color = "#C9CED8" },
    kit.solid "Key2" { touch = true, shape = "cylinder", at = { -0.2, 0.075, 0 }, size = { 0.1, 0.03, 0.1 },
                          hit = { 0.14, 0.08, 0.14 }, color = "#C9CED8" },
    kit.solid "Key3" { touch = true, shape = "cylinder", at = { 0.05, 0.075, 0 }, size = { 0.1, 0.03, 0.1 },
                          hit = { 0.14, 0.08, 0.14 }, color = "#C9CED8" },
    kit.solid "Key4" { touch = true, shape = "cylinder", at = { 0.3, 0.075, 0 }, size = { 0.1, 0.03, 0.1 },
                          hit = { 0.14, 0.08, 0.14 }, color = "#C9CED8" },
    },
  },
  script "Clarinet" { Keys = { node "Shape/Keys/Key1", node "Shape/Keys/Key2", node "Shape/Keys/Key3", node "Shape/Keys/Key4" } },
}
