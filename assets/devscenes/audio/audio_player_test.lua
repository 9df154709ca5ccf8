-- Two accompaniment tracks played together: a button to start them, to mute one and then the other, both or neither.
return kit.developerPage "AudioPlayerTest" {
  backdrop = "stage",
  back = call("AudioPlayerTest", "backScene"),
  image "Speaker" { anchor = "bottomRight", x = -120, y = 120, size = { 180, 180 }, sprite = sprite "kit/art/icon_speaker",
                    preserveAspect = true, raycastTarget = false },
  script "AudioPlayerTest" { guiRoot = node "Gui" },
}
