-- A mini-game in its stand-alone mode, under a back button and a play/pause control; the line at the bottom shows
-- what it reported.
return kit.hostScreen "MiniGameDev" {
  host = "MiniGameDevScene",
  links = { reportText = node "ReportBand/Report" },
  kit.reportBand "ReportBand" {},
}
