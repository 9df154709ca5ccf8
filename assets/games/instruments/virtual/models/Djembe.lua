-- The djembe stands on the stage: a goblet of wood with a skin on top. The skin plays a low note, the rim a high one.
return group "Djembe" {
  layer = 10,
  scale = { 1.3, 1.3, 1.3 },
  kit.solid "Body" { body = true, shape = "cone", at = { 0, -0.05, 0.2 }, turn = { 180, 0, 0 }, size = { 0.9, 0.7, 0.9 },
                     hit = { 0.6, 0.7, 0.6 }, color = "#B8743E", wood = true, sides = 32,
    kit.solid "Foot" { shape = "cylinder", at = { 0, 0.42, 0 }, size = { 0.5, 0.3, 0.5 }, color = "#9B5B33", wood = true },
  },
  kit.solid "Cords" { shape = "cylinder", at = { 0, 0.26, 0.2 }, size = { 0.95, 0.08, 0.95 }, color = "#FF7A6B", sides = 32 },
  group "Parts" {
    layer = 10,
    kit.solid "Head" { touch = true, shape = "cylinder", at = { 0, 0.33, 0.2 }, size = { 0.86, 0.05, 0.86 },
                       color = "#F6E2B8", sides = 32 },
    -- The rim's place is its near edge, where the child strikes it; its ring goes round the skin from there.
    kit.solid "Rim" { touch = true, shape = "tube", at = { 0, 0.35, -0.22 }, radius = 0.035, sides = 10,
                      path = { { 0.45, 0, 0.42 }, { 0.32, 0, 0.74 }, { 0, 0, 0.87 }, { -0.32, 0, 0.74 }, { -0.45, 0, 0.42 },
                               { -0.32, 0, 0.1 }, { 0, 0, -0.03 }, { 0.32, 0, 0.1 }, { 0.45, 0, 0.42 } },
                      hit = { 1.0, 0.08, 0.12 }, color = "#7A4A2A" },
  },
  script "Djembe" {},
}
