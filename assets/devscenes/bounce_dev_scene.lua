-- The older bounce game under a host of its own: the game fills the screen, the line at the bottom shows what it
-- reported (it reports when the child plays again or goes on).
return canvas "BounceDev" {
  panel "Game" { anchor = "stretch" },
  box "ReportBand" { anchor = "bottom", y = 40, size = { 1000, 64 }, color = "#FFF6E5CC", radius = 24,
                     raycastTarget = false,
    text "Report" { anchor = "stretch", text = "", fontSize = 24, align = "center", color = "#3B3355",
                    raycastTarget = false },
  },
  kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 76, y = -62,
                      onClick = call("BounceDevScene", "OnBackClick") },
  script "BounceDevScene" { gameParent = node "Game", reportText = node "ReportBand/Report" },
}
