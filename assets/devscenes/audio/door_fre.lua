-- The tuner probe: what the audio engine's tuner hears, in hertz, under a row to stop and go on listening.
return canvas "DoorFre" {
  kit.backdrop "stage",
  box "Sheet" { anchor = "stretch", size = { -190, -20 }, x = 85, color = "#FFF6E5E6", radius = 28,
                raycastTarget = false },
  image "Ear" { anchor = "bottomRight", x = -120, y = 120, size = { 180, 180 }, sprite = sprite "kit/art/icon_microphone",
                preserveAspect = true, raycastTarget = false },
  panel "Gui" { anchor = "stretch", size = { -220, -44 }, x = 90 },
  kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 76, y = -62,
                      onClick = call("DoorFre", "backScene") },
  script "DoorFre" { guiRoot = node "Gui" },
}
