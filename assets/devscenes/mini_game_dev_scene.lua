-- A mini-game in its stand-alone mode, under a back button and a play/pause control; the line at the bottom shows
-- what it reported.
return kit.hostScreen "MiniGameDev" {
  host = "MiniGameDevScene",
  links = { reportText = node "ReportBand/Report" },
  box "ReportBand" { anchor = "bottom", y = 40, size = { 1000, 64 }, color = "#FFF6E5CC", radius = 24,
                     raycastTarget = false,
    text "Report" { anchor = "stretch", text = "", fontSize = 24, align = "center", color = "#3B3355",
                    raycastTarget = false },
  },
}
