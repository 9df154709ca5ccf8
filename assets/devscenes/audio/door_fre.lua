-- The tuner probe: what the audio engine's tuner hears, in hertz, under a row to stop and go on listening.
return kit.developerPage "DoorFre" {
  backdrop = "stage",
  back = call("DoorFre", "backScene"),
  image "Ear" { anchor = "bottomRight", x = -120, y = 120, size = { 180, 180 }, sprite = sprite "kit/art/icon_microphone",
                preserveAspect = true, raycastTarget = false },
  script "DoorFre" { guiRoot = node "Gui" },
}
