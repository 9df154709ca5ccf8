-- The strip of buttons under or over a lesson resource: recognise, play / pause / loading, close. Each button with
-- its divider is 120 wide, so hiding a pair leaves the others packed side by side.
local c = kit.colors

local function glyph(name, shown, icon, color)
  return image(name) { size = { 88, 88 }, color = "#00000000", active = shown, raycastTarget = false,
    circle "disc" { anchor = "stretch", color = color, raycastTarget = false },
    image "sign" { anchor = "stretch", size = { -24, -24 }, sprite = sprite("kit/art/icon_" .. icon),
                   preserveAspect = true, raycastTarget = false },
  }
end

local function divider(name)
  return box(name) { size = { 4, 56 }, color = "#3B335533", radius = 2, raycastTarget = false }
end

return box "ItemOperate" {
  size = { 360, 100 }, color = c.paper, radius = 30, outline = 4, outlineColor = "#3B335522",
  script "HorizontalLayoutGroup" { spacing = 2, childAlignment = 4, childControlWidth = false,
                                   childControlHeight = false, childForceExpandWidth = false,
                                   childForceExpandHeight = false },
  image "RecognizeImg" { size = { 112, 96 }, color = "#00000000",
    circle "disc" { size = { 88, 88 }, color = c.grass, raycastTarget = false },
    image "sign" { size = { 88, 88 }, sprite = sprite "kit/art/icon_microphone", preserveAspect = true, raycastTarget = false },
  },
  divider "DivImg1",
  image "PlayImg" { size = { 112, 96 }, color = "#00000000",
    glyph("Image0", true, "play", c.sky),
    glyph("Image1", false, "pause", c.berry),
    glyph("Image2", false, "clock", c.sun),
  },
  divider "DivImg2",
  image "CloseImg" { size = { 112, 96 }, color = "#00000000",
    circle "disc" { size = { 88, 88 }, color = c.coral, raycastTarget = false },
    image "sign" { size = { 88, 88 }, sprite = sprite "kit/art/icon_close", preserveAspect = true, raycastTarget = false },
  },
  script "ItemOperate" {},
}
