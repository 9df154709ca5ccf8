-- The widgets on one page: a recycling list of a thousand songs whose rows click.
return canvas "WidgetGallery" {
  kit.backdrop "meadow",
  kit.title "title" { text = "Widgets 小部件", icon = "notes", anchor = "top", y = -24 },
  kit.button "back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 24, y = -8, onClick = call("SceneBack", "back") },
  kit.label "counter" { text = "0", icon = "tap", anchor = "topRight", x = -30, y = -30, size = { 160, 60 }, fontSize = 40 },
  kit.card "songs" {
    x = -320, y = -40, size = { 600, 620 },
    kit.label "heading" { text = "1000 Songs 歌曲", anchor = "top", y = -18, size = { 400, 44 }, fontSize = 30,
                          bold = true },
    scrollView "list" {
      anchor = "stretch", size = { -40, -100 }, y = -38, color = "#FFFFFF99", horizontal = false,
      panel "content" { size = { 540, 0 } },
    },
  },
  kit.card "picked" {
    x = 340, y = -40, size = { 560, 300 },
    kit.label "heading" { text = "Chosen 选择", anchor = "top", y = -18, size = { 400, 44 }, fontSize = 30, bold = true },
    kit.label "chosen" { text = "Tap a song", icon = "point", anchor = "center", y = -10, size = { 500, 120 }, fontSize = 32 },
  },
  kit.button "row" { active = false, icon = "note", label = "song", color = "white", size = { 520, 96 }, fontSize = 28 },
  script "WidgetGallery" { list = node "songs/list", row = node "row", counter = node "counter",
                           chosen = node "picked/chosen" },
  script "SceneBack" {},
}
