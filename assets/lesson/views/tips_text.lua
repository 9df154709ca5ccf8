-- A tip bubble over the lesson video; its data sets the colours, size, place and text.
return image "TipsText" {
  size = { 320, 160 }, color = "#00000000", raycastTarget = false,
  box "Background" { anchor = "stretch", color = "#000000AA", radius = 24, raycastTarget = false },
  text "Text" { anchor = "stretch", size = { -32, -24 }, text = "", fontSize = 28, align = "center", color = "#FFFFFF",
                raycastTarget = false },
  script "TipsText" { textObj = node "Text", imgObj = node "Background", text = node "Text" },
}
