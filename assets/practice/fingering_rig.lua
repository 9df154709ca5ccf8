-- The world of the fingering view: the hand on its instrument, the viewpoints round it and the camera that draws
-- it into a picture. It stands far below the screen's own camera, on a layer only its camera sees.
local hand = { 0.05, 0.02, 0 }
local function view(name, at, up, target)
  return group(name) { position = at, script "ViewPointAim" { target = target or hand, up = up or { 0, 1, 0 } } }
end
return group "FingerWorld" {
  y = -40,
  layer = 9,
  group "CameraPoint" {
    view("Top", { 0.06, 0.2, 0.16 }, { 0, -0.2, 1 }),
    view("Front", { 0.06, -0.07, 0.22 }),
    view("TopFollow", { 0.06, 0.2, 0.16 }, { 0, -0.2, 1 }),
    view("Back", { 0.06, 0.0, -0.24 }),
    view("Distance", { 0.36, -0.12, 0.95 }, nil, { 0.36, 0.02, 0 }),
    view("LeftTop", { -0.12, 0.16, 0.16 }),
    view("Freedom", { 0.06, 0.02, 0.3 }),
  },
  group "ViewCamera" {
    layer = 9,
    script "Headlight" {},
    script "Camera" { orthographic = false, fieldOfView = 38, nearClip = 0.01, farClip = 5, depthBuffer = true,
                      cullingMask = 512, background = "#7CC8F2" },
  },
  group "hands" { layer = 9, script "HandModel" {} },
  script "LeftHandGestureMgr" {},
  script "CameraPointSet" { cameraTrans = node "ViewCamera", moveTime = 0.6, camHeight = 0.04, aroundDistance = 0.3,
                            topPointDis = { 0.01, 0.2, 0.16 } },
}
