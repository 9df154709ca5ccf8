-- The flute: a long silver tube with keys; holding a key plays the tune.
return group "Flute" {
  layer = 10,
  scale = { 1.3, 1.3, 1.3 },
  kit.holder "Shape" { at = { 0, 0.2, 0 }, turn = { -40, 0, 0 },
    kit.solid "Tube" { body = true, shape = "tube", radius = 0.06, path = { { -1.2, 0, 0 }, { 1.2, 0, 0 } },
                       hit = { 2.4, 0.12, 0.12 }, color = "#DADFE8", sides = 16 },
    kit.solid "Lip" { shape = "rounded", at = { -0.95, 0.06, 0 }, size = { 0.14, 0.02, 0.1 }, color = "#9AA3B5" },
    group "Keys" {
      layer = 10,
    kit.solid "Key1" { touch = true, shape = "cylinder", at = { -0.3, 0.075, 0 }, size = { 0.1, 0.03, 0.1 },
                          hit = { 0.14, 0.08, 0.14 }, color = "#FFC845" },
    kit.solid "Key2" { touch = true, shape = "cylinder", at = { -0.05, 0.075, 0 }, size = { 0.1, 0.03, 0.1 },
                          hit = { 0.14, 0.08, 0.14 }, color = "#FFC845" },
    kit.solid "Key3" { touch = true, shape = "cylinder", at = { 0.2, 0.075, 0 }, size = { 0.1, 0.03, 0.1 },
                          hit = { 0.14, 0.08, 0.14 }, color = "#FFC845" },
    kit.solid "Key4" { touch = true, shape = "cylinder", at = { 0.45, 0.075, 0 }, size = { 0.1, 0.03, 0.1 },
                          hit = { 0.14, 0.08, 0.14 }, color = "#FFC845" },
    kit.solid "Key5" { touch = true, shape = "cylinder", at = { 0.7, 0.075, 0 }, size = { 0.1, 0.03, 0.1 },
                          hit = { 0.14, 0.08, 0.14 }, color = "#FFC845" },
    },
  },
  script "Flute" { Keys = { node "Shape/Keys/Key1", node "Shape/Keys/Key2", node "Shape/Keys/Key3", node "Shape/Keys/Key4", node "Shape/Keys/Key5" } },
}
