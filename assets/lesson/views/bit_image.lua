-- A picture of the lesson: in a box at the top right, or full screen over a dark backdrop; a tap switches.
local c = kit.colors
return image "BITImage" {
  size = { 480, 420 }, anchor = "topRight", x = -10, y = -10, color = "#00000000",
  panel "ImgObj" { anchor = "topRight", size = { 480, 420 },
    box "frame" { anchor = "stretch", color = c.paper, radius = 24, raycastTarget = false },
    image "Image" { anchor = "stretch", size = { -24, -24 }, preserveAspect = true, raycastTarget = false },
  },
  panel "TvShow" { active = false, anchor = "stretch",
    box "screen" { anchor = "stretch", color = c.ink, radius = 24, raycastTarget = false },
    kit.icon "tv" { glyph = "📺", size = { 160, 160 }, fontSize = 120 },
  },
  -- Below the lesson's top bar, whose buttons share the corner when the picture fills the screen.
  kit.button "CloseBtn" { active = false, icon = "✖", color = "coral", anchor = "topRight", x = -70, y = -160 },
  script "BITImage" { imgObj = node "ImgObj", closeObj = node "CloseBtn", image = node "ImgObj/Image",
                      tvShowObj = node "TvShow" },
}
