-- A video over the whole screen (a guide video, a child's work), with a way back and a wait sign until it shows.
return panel "PlayVideoPanel" {
  anchor = "stretch",
  image "dim" { anchor = "stretch", color = "#3B3355" },
  panel "screen" { anchor = "stretch",
    script "MediaPlayer" {},
    script "VideoDisplay" { player = node "screen", scaleMode = ScaleMode.ScaleToFit, raycastTarget = false },
  },
  image "waiting" { size = { 150, 150 }, sprite = sprite "kit/art/icon_clock", preserveAspect = true, raycastTarget = false },
  kit.button "back" { icon = "back", label = "返回", anchor = "topLeft", x = 24, y = -24, color = "coral" },
  script "PlayVideoView" { player = node "screen", backButton = node "back", waiting = node "waiting" },
}
