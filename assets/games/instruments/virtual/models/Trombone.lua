-- The trombone: a golden bell and a long slide. Holding the slide plays the tune; drawing it in and out moves it
-- within its track. The horn stands to the right of the stage's middle by as much as the slide reaches left of it,
-- so that the whole instrument stays on the stage however far the slide is drawn; its parts are a finger high.
return group "Trombone" {
  layer = 10,
  scale = { 1.1, 1.1, 1.1 },
  kit.holder "Shape" { at = { 0.35, -0.05, 0 }, turn = { -30, 0, 0 },
    kit.solid "Body" { body = true, shape = "tube", radius = 0.035, color = "#E8B33C", sides = 12,
                       path = { { -0.2, 0.1, 0 }, { 0.55, 0.1, 0 }, { 0.6, 0.2, 0 }, { 0.55, 0.3, 0 }, { -0.1, 0.3, 0 } },
                       hit = { 0.8, 0.3, 0.1 }, hitAt = { 0.2, 0.2, 0 } },
    kit.solid "Bell" { shape = "cone", at = { -0.25, 0.3, 0 }, turn = { 0, 0, -90 }, size = { 0.4, 0.3, 0.4 },
                       color = "#F2C14E", sides = 28 },
    kit.solid "Slide" { touch = true, shape = "tube", radius = 0.03, color = "#FFD66B", sides = 12, at = { -0.6, 0.02, 0 },
                        path = { { 0.55, 0.08, 0 }, { -0.45, 0.08, 0 }, { -0.5, 0, 0 }, { -0.45, -0.08, 0 }, { 0.55, -0.08, 0 } },
                        hit = { 1.1, 0.3, 0.12 } },
  },
  script "Trombone" {
    Keys = { node "Shape/Slide" },
    clampInfo = { isClamp = true, relativity = 1, Bounds = { 0.5, 0, 0 }, BoundsOffset = { -0.6, 0.02, 0 } },
  },
}
