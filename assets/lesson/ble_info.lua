-- The light pattern sent to the smart ukulele, as a small label.
local c = kit.colors
return box "BLEInfo" {
  size = { 320, 96 }, color = c.paper, radius = 30, outline = 4, outlineColor = c.sky,
  text "text" { anchor = "stretch", x = 30, text = "", fontSize = 30, align = "center", color = c.ink,
                raycastTarget = false },
  kit.icon "bulb" { anchor = "left", x = 10, icon = "light", size = { 64, 64 } },
  script "BLEInfo" { text = node "text" },
}
