-- A text over the lesson video that scrolls under the finger when it is long.
local c = kit.colors
return panel "ScrollText" {
  size = { 480, 300 }, anchor = "topRight", x = -260, y = -170,
  box "card" { anchor = "stretch", color = "#FFF6E5EE", radius = 28, outline = 4, outlineColor = c.sky },
  scrollView "ScrollWithMask" {
    anchor = "stretch", size = { -32, -32 }, color = "#00000000", horizontal = false,
    text "contentText" { anchor = "top", size = { 440, 0 }, text = "", fontSize = 28, color = c.ink,
                         script "ContentSizeFitter" { verticalFit = 2 } },
  },
  script "ScrollText" {},
}
