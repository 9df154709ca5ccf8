-- A picture of the lesson: in a box at the top right, or full screen over a dark backdrop; a tap switches. Full
-- screen, the picture stays clear of the lesson's bars above and below it and of the materials list's tab at the
-- side, and its close mark sits in the margin beside it.
local c = kit.colors
return image "BITImage" {
  size = { 480, 420 }, anchor = "topRight", x = -10, y = -10, color = "#00000000",
  panel "ImgObj" { anchor = "topRight", size = { 480, 420 },
    box "frame" { anchor = "stretch", color = c.paper, radius = 24, raycastTarget = false },
    image "Image" { anchor = "stretch", size = { -24, -24 }, preserveAspect = true, raycastTarget = false },
  },
  panel "TvShow" { active = false, anchor = "stretch",
    box "screen" { anchor = "stretch", color = c.ink, radius = 24, raycastTarget = false },
    kit.icon "tv" { icon = "film", size = { 150, 150 } },
  },
  kit.button "CloseBtn" { active = false, icon = "close", color = "coral", anchor = "topRight", x = -12, y = -160,
                          size = { 88, 88 } },
  script "BITImage" { imgObj = node "ImgObj", closeObj = node "CloseBtn", image = node "ImgObj/Image",
                      tvShowObj = node "TvShow", frameObj = node "ImgObj/frame",
                      barSpace = 100, sideSpace = 110 },
}
