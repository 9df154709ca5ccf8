-- The list of a lesson's practices at the right edge of the lesson screen: a tab pulls it out and pushes it away,
-- the current row is sun-yellow with a play mark, passed rows are green.
local c = kit.colors
-- The list has the design size rather than "stretch": what is anchored to its right edge keeps its place in copies.
return panel "EventNodeScroll" {
  size = { 1334, 750 },
  panel "scrollRect" { anchorMin = { 1, 0 }, anchorMax = { 1, 1 }, pivot = { 1, 0.5 }, size = { 265, -250 },
    box "bg" { anchor = "stretch", color = "#FFF6E5EE", radius = 20 },
    scrollView "mask" { anchorMin = { 1, 0 }, anchorMax = { 1, 1 }, pivot = { 1, 0.5 }, size = { 265, -16 },
                        color = "#00000000", horizontal = false,
      column "content" { anchor = "top", size = { 265, 0 }, spacing = 4, childControlHeight = false,
                         childForceExpandHeight = false, childControlWidth = false, childForceExpandWidth = false,
                         script "ContentSizeFitter" { verticalFit = 2 } },
    },
    image "arrow" { anchor = "right", x = -265, size = { 64, 132 }, color = c.sky,
      text "h" { anchor = "stretch", text = "▶", fontSize = 36, align = "center", color = c.white,
                 raycastTarget = false },
      text "s" { active = false, anchor = "stretch", text = "◀", fontSize = 36, align = "center", color = c.white,
                 raycastTarget = false },
    },
  },
  image "item" { active = false, size = { 265, 80 }, color = "#FFFFFF2F",
    text "num" { anchor = "left", x = 12, size = { 44, 60 }, text = "1", fontSize = 23, bold = true, align = "center",
                 color = "#999999", raycastTarget = false },
    text "title" { anchor = "left", x = 60, size = { 160, 70 }, text = "", fontSize = 28, color = "#666666",
                   raycastTarget = false },
    image "Image" { active = false, anchor = "right", x = -10, size = { 40, 40 }, sprite = sprite "lesson/art/play_mark",
                    raycastTarget = false },
  },
  script "EventNodeScroll" {
    itemPrefab = node "item", arrow = node "scrollRect/arrow", content = node "scrollRect/mask/content",
    scrollRect = node "scrollRect", hObj = node "scrollRect/arrow/h", sObj = node "scrollRect/arrow/s",
  },
}
