-- Taking a photo of the child, upright: the live camera fills the screen behind a frame; a tap on the camera button
-- freezes the picture, which the child moves and pinches under the frame, and the tick keeps the framed part.
return panel "TakePhoto" {
  anchor = "stretch",
  image "bg" { anchor = "stretch", color = "#2A2440" },
  rawImage "RawImage2" { anchor = "stretch", raycastTarget = false,
    script "AspectRatioFitter" { aspectMode = 4, aspectRatio = 1334 / 750 } },
  rawImage "RawImage" { anchor = "stretch", raycastTarget = false, active = false,
    script "AspectRatioFitter" { aspectMode = 4, aspectRatio = 750 / 1334 } },
  image "overImage" { raycastTarget = false, active = false },
  panel "mask" { anchor = "stretch", script "GuideMask" { color = { 0.16, 0.14, 0.25, 0.72 } },
    panel "TargetArea" {} },
  box "frame" { size = { 560, 720 }, y = 40, color = "#00000000", radius = 36, outline = 10, outlineColor = "#FFC845",
                raycastTarget = false,
    image "star" { anchor = "topRight", x = 10, y = 14, size = { 72, 72 }, sprite = sprite "kit/art/icon_star", preserveAspect = true, raycastTarget = false },
  },
  box "hint" { anchor = "top", y = -150, size = { 520, 72 }, color = "#3B3355CC", radius = 36, raycastTarget = false,
    kit.label "Text" { anchor = "stretch", text = "把脸放进小框框里", icon = "person", color = "#FFF6E5", fontSize = 34, bold = true } },
  kit.button "cancel" { icon = "back", anchor = "topLeft", x = 24, y = -24, color = "coral" },
  panel "btns" { anchor = "bottom", y = 110, size = { 720, 120 },
    kit.button "take" { icon = "camera", label = "拍照", size = { 300, 112 }, color = "sun" },
    kit.button "re" { icon = "again", label = "重拍", x = -180, size = { 300, 112 }, color = "sky", active = false },
    kit.button "ok" { icon = "check", label = "就用它", x = 180, size = { 300, 112 }, color = "grass", active = false },
  },
  script "UserTakePhoto" {
    gd = node "mask", target = node "frame", img = node "RawImage2", overImg = node "overImage",
    takeBtn = node "btns/take", reBtn = node "btns/re", okBtn = node "btns/ok", cancelBtn = node "cancel",
  },
}
