-- A mini-game in its stand-alone mode, under a back button and a play/pause control; the line at the bottom shows
-- what it reported.
return canvas "MiniGameDev" {
  panel "Host" {
    anchor = "stretch",
    script "MiniGameDevScene" {
      backObj = node "Back", playCtrlObj = node "PlayCtrl",
      playImgObj = node "PlayCtrl/Play", pauseImgObj = node "PlayCtrl/Pause", pausedObj = node "Paused",
      reportText = node "ReportBand/Report",
    },
  },
  kit.pausedVeil "Paused",
  box "ReportBand" { anchor = "bottom", y = 40, size = { 1000, 64 }, color = "#FFF6E5CC", radius = 24,
                     raycastTarget = false,
    text "Report" { anchor = "stretch", text = "", fontSize = 24, align = "center", color = "#3B3355",
                    raycastTarget = false },
  },
  kit.button "Back" { picture = "kit/art/icon_back", color = "white", anchor = "topLeft", x = 76, y = -62 },
  kit.playPause "PlayCtrl" { anchor = "topRight", x = -76, y = -62 },
}
