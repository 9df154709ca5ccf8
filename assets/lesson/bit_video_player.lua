-- A second video of the lesson in a rounded frame over the main one.
local c = kit.colors
return panel "BITVideoPlayer" {
  size = { 500, 400 },
  box "frame" { anchor = "stretch", size = { 16, 16 }, color = c.white, radius = 24, raycastTarget = false },
  panel "screen" { anchor = "stretch",
    script "MediaPlayer" {},
    script "VideoDisplay" { player = node "screen", scaleMode = ScaleMode.ScaleToFit, raycastTarget = false },
  },
  script "BITVideoPlayer" { _mediaPlayer = node "screen", _displayUGUI = node "screen" },
}
