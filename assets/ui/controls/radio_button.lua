-- A choice that flips on each tap, its caption coloured by the state.
return button "RadioButton" {
  size = { 300, 88 }, color = "#00000000", transition = 0,
  image "Image" { anchor = "left", x = 44, size = { 88, 88 }, sprite = sprite "ui/art/radio_off", raycastTarget = false },
  box "captionBg" { anchor = "stretch", x = 50, size = { -100, -8 }, color = "#3B3355", radius = 22,
                    raycastTarget = false },
  text "Text" { anchor = "stretch", x = 50, size = { -100, 0 }, text = "", fontSize = 30, align = "center",
                raycastTarget = false },
  script "RadioButton" { defaultSprite = sprite "ui/art/radio_off", selectedSprite = sprite "ui/art/radio_on",
                         disableSprite = sprite "ui/art/radio_disabled" },
}
