-- The guitar and ukulele tuner screen: back and the title at the top; on the left the list of tunings and the help
-- button; the tuner itself ("bg2/TunerH") is placed by the screen's script.
return canvas "TunerScene" {
  kit.backdrop "room",
  kit.button "Back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 24, y = -16 },
  kit.title "TitleText" { text = "吉他调音器", anchor = "top", y = -20 },
  panel "bg2" { anchor = "stretch",
    panel "LeftArea" { x = -497, y = -62, size = { 300, 560 },
      kit.card "card" { anchor = "stretch", size = { 0, 0 } },
      kit.label "tuningLabel" { text = "调弦", icon = "score", y = 222, size = { 280, 44 } },
      -- As wide as the card allows: the longest tuning's name ("Tune down 1/2 step" over its six notes) takes two
      -- lines left of the arrow, in the face and in the list that opens below it.
      dropdown "Dropdown" { y = 120, size = { 280, 120 }, color = "#00000000",
        box "face" { anchor = "stretch", color = "#FFFFFF", radius = 24, outline = 4, outlineColor = "#7CC8F2" },
        text "label" { anchor = "stretch", x = -15, size = { -54, -40 }, text = "", fontSize = 26, align = "center",
                       color = "#3B3355", raycastTarget = false },
        text "arrow" { anchor = "right", x = -18, size = { 24, 40 }, text = "▼", fontSize = 24, align = "center",
                       color = "#7CC8F2", raycastTarget = false },
      },
      panel "AskArea" { y = -188, size = { 240, 104 },
        kit.button "Help" { icon = "help", label = "帮助", color = "sky", size = { 240, 104 } },
        panel "Mask" { active = false, image "Image" { size = { 80, 80 } }, text "Text" { size = { 200, 40 } } },
      },
      panel "TestArea" { active = false, anchor = "center", size = { 280, 240 },
        kit.input "InputField" { anchor = "top", size = { 260, 80 }, hint = "Hz" },
        kit.button "Button" { label = "乐器", anchor = "left", size = { 130, 88 }, onClick = call("TunerScene", "onSW") },
        kit.button "Button1" { label = "测试", anchor = "right", size = { 130, 88 }, onClick = call("TunerScene", "onTest") },
        kit.button "Button2" { label = "开始", anchor = "bottom", size = { 130, 88 }, onClick = call("TunerScene", "onStart") },
      },
    },
  },
  script "TunerScene" {
    backObj = node "Back", helperObj = node "bg2/LeftArea/AskArea/Help", dropdown = node "bg2/LeftArea/Dropdown",
    titleText = node "TitleText", testAreaObj = node "bg2/LeftArea/TestArea",
    freIF = node "bg2/LeftArea/TestArea/InputField",
  },
}
