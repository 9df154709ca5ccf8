-- The kalimba tuner screen: back and the title at the top, the choice of 17 or 10 keys and help beside them; the
-- tuner itself ("bg2/KalimbaTuner") is placed by the screen's script.
return canvas "KalimbaTunerScene" {
  kit.backdrop "room",
  kit.button "Back" { icon = "⬅️", anchor = "topLeft", x = 80, y = -66 },
  kit.title "TitleText" { text = "拇指琴调音器", anchor = "top", y = -60 },
  kit.dropdown "Dropdown" { anchor = "topRight", x = -300, y = -66, size = { 240, 96 } },
  kit.button "Help" { icon = "❓", anchor = "topRight", x = -90, y = -66, color = "sky" },
  panel "bg2" { anchor = "stretch" },
  script "KalimbaTunerScene" { backObj = node "Back", helperObj = node "Help", dropdown = node "Dropdown" },
}
