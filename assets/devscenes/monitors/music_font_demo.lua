-- The music font demo: the app's music-font glyphs as one line of text, the same glyphs as objects of their own
-- laid side by side (a stem and a tail on the last note head), and a frame-rate label to switch on.
return canvas "MusicFontDemo" {
  kit.backdrop "room",
  kit.card "Card" { size = { 1100, 560 }, x = 60, y = -40, color = "paper",
    text "Title" { y = 230, size = { 900, 60 }, text = "乐谱字体 Music font", fontSize = 36, align = "center",
                   color = "#3B3355", raycastTarget = false },
    text "TestText" { y = 110, size = { 1000, 150 }, text = "", font = "ZqMusicFont", fontSize = 80, align = "center",
                      color = "#3B3355", raycastTarget = false },
    panel "Line" { anchor = "left", x = 120, y = -175, size = { 860, 200 } },
  },
  text "Fps" { anchor = "bottomRight", x = -40, y = 40, size = { 260, 48 }, text = "", fontSize = 30,
               align = "right", color = "#3B3355", active = false, raycastTarget = false },
  kit.button "FpsButton" { anchor = "bottom", y = 70, icon = "chart", label = "帧率", onClick = call("ShowFPS", "switchShow") },
  kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 76, y = -62,
                      onClick = call("MusicScoreText", "backScene") },
  script "MusicScoreText" { testText = node "Card/TestText" },
  script "ShowFPS" { text = node "Fps" },
}
