-- A lesson's djembe score as the lesson editor shows it: the strip across the middle, scrolled by hand, a tap on a
-- beat selecting it; the line at the bottom shows what the score told the lesson.
return canvas "DjembeEditorDev" {
  kit.backdrop "meadow",
  panel "Score" { anchor = "stretchX", pivot = { 0.5, 0.5 }, size = { 0, 300 } },
  kit.reportBand "ReportBand" { y = 40, fontSize = 28, shown = true },
  kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 76, y = -62,
                      onClick = call("DjembeEditorDevScene", "OnBackClick") },
  script "DjembeEditorDevScene" { scoreParent = node "Score", reportText = node "ReportBand/Report" },
}
