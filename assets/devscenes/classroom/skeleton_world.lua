-- The runner's world: the little runner on a patch of meadow, seen from the front by a camera that only this world's
-- layer reaches. It stands far below the screen's own camera.
return group "SkeletonWorld" {
  y = -80,
  layer = 11,
  group "Ground" { layer = 11, position = { 0, -0.05, 0 },
    script "SolidShape" { shape = "cylinder", size = { 2.6, 0.1, 2.2 }, color = "#7BD389" } },
  kit.runnerModel "Runner" { layer = 11 },
  group "ViewCamera" { layer = 11, position = { 0, 1.3, -4.8 }, rotation = { 8, 0, 0 },
    script "Headlight" {},
    script "Camera" { orthographic = false, fieldOfView = 40, nearClip = 0.05, farClip = 30, depthBuffer = true,
                      cullingMask = 2048, background = "#7CC8F2" },
  },
}
