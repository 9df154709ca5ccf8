-- An on/off box with a caption for each state.
return button "CheckBox" {
  size = { 300, 88 }, color = "#00000000", transition = 0,
  image "Image" { anchor = "left", x = 44, size = { 88, 88 }, sprite = sprite "ui/art/check_off", raycastTarget = false },
  text "Text" { anchor = "stretch", x = 50, size = { -100, 0 }, text = "关", fontSize = 32, align = "center",
                color = "#3B3355", raycastTarget = false },
  script "CheckBox" { defaultSprite = sprite "ui/art/check_off", selectedSprite = sprite "ui/art/check_on",
                      defaultStr = "关", selectedStr = "开" },
}
