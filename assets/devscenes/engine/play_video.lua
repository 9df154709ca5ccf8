-- The video demo: a lesson video opened at once and played three seconds later; the line under it says what the
-- player told.
return kit.developerPage "PlayVideo" {
  backdrop = "stage",
  area = { anchor = "bottom", y = 30, size = { 900, 80 } },
  back = call("PlayVideo", "backScene"),
  kit.card "Screen" { y = 50, size = { 860, 500 }, color = "#3B3355",
    panel "Video" { anchor = "stretch", size = { -24, -24 },
      script "MediaPlayer" {},
      script "VideoDisplay" { player = node "Screen/Video", scaleMode = ScaleMode.ScaleToFit },
    },
  },
  script "PlayVideo" { guiRoot = node "Gui", video = node "Screen/Video" },
}
