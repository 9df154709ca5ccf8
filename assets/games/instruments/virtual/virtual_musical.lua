-- The instruments' world: the camera that draws them into the game's view, and "Buffer", where every model made is
-- kept for the next game. It stands far below the screen's own camera; the models' parts that are played are on
-- layer 3, the rest on layer 10, and only this camera sees them.
return group "VirtualMusical" {
  y = -200,
  layer = 10,
  group "Eye" {
    layer = 10,
    position = { 0, 1.25, -2.2 },
    rotation = { 30, 0, 0 },
    script "Camera" { orthographic = false, fieldOfView = 42, nearClip = 0.05, farClip = 30, depthBuffer = true,
                      cullingMask = 1033, background = "#3B3355" },
    script "OutlineEffect" { lineColor = "#FFC845", lineWidth = 0.04, glow = 0.6 },
  },
  -- The round stage the instruments stand on, under the hall's dark.
  kit.solid "Stage" { shape = "cylinder", at = { 0, -0.36, 0.3 }, size = { 5.2, 0.24, 3.2 }, color = "#C98B4E",
                      wood = true, sides = 48,
    kit.solid "Rim" { shape = "cylinder", at = { 0, -0.05, 0 }, size = { 5.4, 0.14, 3.36 }, color = "#9B5B33",
                      sides = 48 },
  },
  -- The instruments are the play: they wait under a host's end card, which would otherwise show their ends beside it.
  group "Buffer" { layer = 10, tag = "PlayOnly" },
  script "VirtualMusical" { curCamera = node "Eye", isHandle = true, encryptInfo = { isEncrypt = true, key = 346 } },
}
