-- The utility demos: a row of buttons (the varint round trip, the native test libraries, a connection to this
-- machine, a download), what they came to, and below them the log as it grows.
return kit.developerPage "UtilityDemos" {
  backdrop = "room",
  area = { anchor = "top", y = -22, size = { 1114, 330 }, x = 90 },
  back = call("UtilityDemos", "backScene"),
  text "Progress" { anchor = "top", x = 90, y = -360, size = { 1080, 40 }, text = "", fontSize = 26, align = "left",
                    color = "#3B3355", raycastTarget = false },
  box "LogSheet" { anchor = "bottom", x = 90, y = 24, size = { 1114, 320 }, color = "#FFFFFFCC", radius = 20,
                   raycastTarget = false },
  panel "Log" { anchor = "bottom", x = 90, y = 34, size = { 1090, 300 } },
  script "UtilityDemos" { guiRoot = node "Gui", progressText = node "Progress" },
  script "ErrTesk" { guiRoot = node "Log" },
}
