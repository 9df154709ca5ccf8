-- The lesson editor's mock-up: the lesson video at the top with a slider that chooses a time in it, the chosen
-- time, a confirm button, and the tablature stave below, whose beats a tap selects.
return kit.developerPage "BITDemoEditor" {
  sheet = { anchor = "top", pivot = { 0.5, 1 }, y = -4, size = { 1100, 200 } },
  area = { anchor = "top", size = { 10, 10 } },
  back = call("BITDemoEditor", "backScene"),
  kit.card "VideoCard" { anchor = "top", pivot = { 0.5, 1 }, x = -200, y = -12, size = { 320, 180 }, color = "#3B3355",
    panel "Video" { anchor = "stretch", size = { -16, -16 },
      script "MediaPlayer" {},
      script "VideoDisplay" { player = node "VideoCard/Video", scaleMode = ScaleMode.ScaleToFit },
    },
  },
  kit.slider "Slider" { anchor = "top", pivot = { 0.5, 1 }, x = 300, y = -104, size = { 400, 88 }, value = 0,
                        onValueChanged = call("BITDemoEditor", "OnSliderValueChanged") },
  text "Time" { anchor = "top", pivot = { 0.5, 1 }, x = 170, y = -20, size = { 300, 60 }, text = "00:00", fontSize = 40, bold = true,
                align = "center", color = "#3B3355", raycastTarget = false },
  kit.button "Ok" { anchor = "top", pivot = { 0.5, 1 }, x = 420, y = -8, size = { 200, 92 }, icon = "check", label = "对上", color = "grass",
                    onClick = call("BITDemoEditor", "OnOkButtonClick") },
  panel "StaveContent" { anchor = "bottom", pivot = { 0.5, 0 }, size = { 1334, 420 } },
  script "BITDemoEditor" { _mediaPlayer = node "VideoCard/Video", _staveContentNode = node "StaveContent",
                           _timeText = node "Time" },
}
