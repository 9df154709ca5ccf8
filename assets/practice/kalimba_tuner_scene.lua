-- The kalimba tuner screen: back and the title at the top, the choice of 17 or 10 keys and help beside them; the
-- tuner itself ("bg2/KalimbaTuner") is placed by the screen's script.
return canvas "KalimbaTunerScene" {
  kit.backdrop "room",
  kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 24, y = -16 },
  kit.title "TitleText" { text = "拇指琴调音器", anchor = "top", y = -20 },
  dropdown "Dropdown" { x = 392, y = 307, size = { 250, 96 }, color = "#00000000",
    box "face" { anchor = "stretch", color = "#FFFFFF", radius = 24, outline = 4, outlineColor = "#7CC8F2" },
    text "label" { anchor = "stretch", x = -18, size = { -52, -16 }, text = "", fontSize = 28, align = "center",
                   color = "#3B3355", raycastTarget = false },
    text "arrow" { anchor = "right", x = -18, size = { 40, 40 }, text = "▼", fontSize = 26, align = "center",
                   color = "#7CC8F2", raycastTarget = false },
  },
  kit.button "Help" { icon = "help", anchor = "topRight", x = -24, y = -16, color = "sky" },
  panel "bg2" { anchor = "stretch" },
  script "KalimbaTunerScene" { backObj = node "Back", helperObj = node "Help", dropdown = node "Dropdown" },
}
