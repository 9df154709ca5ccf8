-- The tracks of a score: each row names the instrument and track, with a switch for its sound and one for its
-- drawing; at most two tracks are drawn at a time.
return panel "MNTrackPanel" {
  anchor = "stretch",
  image "Dimmer" { anchor = "stretch", color = "#3B335599" },
  kit.card "Content" {
    size = { 900, 620 }, color = "#FFF6E5",
    kit.title "Title" { text = "🎼 Tracks", anchor = "top", y = -20, size = { 600, 64 }, fontSize = 40 },
    scrollView "List" {
      anchor = "stretch", size = { -60, -220 }, y = 10, color = "#FFFFFF99", horizontal = false,
      panel "content" { size = { 820, 0 } },
    },
    kit.button "CloseButton" { icon = "✖️", color = "coral", anchor = "bottom", y = 70,
                               onClick = call("MNTrackPanel", "onCloseClick") },
  },
  panel "Item" { active = false, size = { 800, 96 },
    box "face" { anchor = "stretch", color = "#FFFFFF", radius = 24, raycastTarget = false },
    text "Text" { anchor = "left", x = 200, size = { 380, 60 }, text = "", fontSize = 28, align = "left",
                  color = "#3B3355", raycastTarget = false },
    kit.button "PlayButton" { color = "sky", x = 150, size = { 200, 80 },
      text "Text" { anchor = "stretch", text = "播放", fontSize = 26, bold = true, align = "center", color = "#3B3355",
                    raycastTarget = false },
    },
    kit.button "ShowButton" { color = "berry", x = 310, size = { 140, 80 },
      text "Text" { anchor = "stretch", text = "显示", fontSize = 26, bold = true, align = "center", color = "#3B3355",
                    raycastTarget = false },
    },
  },
  script "UIWarpContent" { arrangement = 1, maxPerLine = 1, cellWidth = 800, cellHeight = 96, cellHeightSpace = 12,
                           paddingLeft = 10, paddingTop = 10, paddingBottom = 10, viewCount = 6,
                           scrollRect = node "Content/List", content = node "Content/List/content",
                           goItemPrefab = node "Item" },
  script "MNTrackPanel" { warpContent = node "MNTrackPanel" },
}
