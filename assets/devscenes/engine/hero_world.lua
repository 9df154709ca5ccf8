-- The hero's world: a ball on a meadow, walking forward and leaving a cube a frame, seen from above and behind by a
-- camera that only this world's layer reaches. It stands far below the screen's own camera.
return group "HeroWorld" {
  y = -60,
  layer = 11,
  group "Ground" { layer = 11, position = { 0, -0.15, 3 },
    script "SolidShape" { shape = "box", size = { 8, 0.1, 10 }, color = "#7BD389" } },
  group "Hero" { layer = 11, position = { 0, 0, 0 },
    script "SolidShape" { shape = "ball", size = { 0.3, 0.3, 0.3 }, color = "#FF7A6B" } },
  group "Markers" { layer = 11 },
  group "ViewCamera" { layer = 11, position = { 0, 3, -3 }, rotation = { 35, 0, 0 },
    script "Headlight" {},
    script "Camera" { orthographic = false, fieldOfView = 50, nearClip = 0.05, farClip = 40, depthBuffer = true,
                      cullingMask = 2048, background = "#7CC8F2" },
  },
  script "Hero" { targetPrefabs = node "Hero", speed = 1, material = "#FFC845" },
}
