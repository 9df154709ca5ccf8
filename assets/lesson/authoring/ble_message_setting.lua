-- The LED editor: the ukulele's fretboard with one LED button for each string at each of the first twelve frets.
-- A button is named like an item of a custom light string, the string number, a hyphen and the fret ("2-7"). The
-- card fits the narrow side of a portrait screen.
local c = kit.colors
local frets, strings = 12, 4
local fretWidth = 600 / frets

local leds = {}
for s = 1, strings do
  for f = 1, frets do
    leds[#leds + 1] = image(s .. "-" .. f) {
      x = -300 + (f - 0.5) * fretWidth, y = 85 - (s - 1) * 170 / 3, size = { 42, 42 },
      sprite = sprite "lesson/authoring/art/led",
    }
  end
end

local labels = {}
for s = 1, strings do
  labels[#labels + 1] = text("String" .. s) { x = -330, y = 85 - (s - 1) * 170 / 3, size = { 40, 40 }, text = tostring(s),
                                               fontSize = 26, bold = true, align = "center", color = c.ink,
                                               raycastTarget = false }
end

return image "BLEMessageSetting" {
  anchor = "stretch", color = "#3B335599",
  kit.card "Card" { size = { 720, 600 }, color = c.paper,
    text "Title" { y = 250, size = { 660, 56 }, text = "灯光编辑", fontSize = 40, bold = true, align = "center",
                   color = c.ink, raycastTarget = false,
    image "icon" { anchor = "left", size = { 56, 56 }, sprite = sprite "kit/art/icon_guitar", preserveAspect = true,
                   raycastTarget = false, script "IconBesideText" {} } },
    text "TitleEn" { y = 208, size = { 660, 34 }, text = "LED editor", fontSize = 24, align = "center", color = c.ink,
                     raycastTarget = false },
    text "Status" { y = 166, size = { 660, 40 }, text = "", fontSize = 26, align = "center", color = c.ink,
                    raycastTarget = false },
    image "Board" { x = 16, y = 0, size = { 640, 250 }, sprite = sprite "lesson/authoring/art/fretboard",
                    raycastTarget = false,
      panel "Leds" { anchor = "stretch", leds },
    },
    labels,
    kit.button "close" { label = "关闭", icon = "back", color = "coral", x = -160, y = -225 },
    kit.button "confirm" { label = "确定", icon = "check", color = "grass", x = 160, y = -225 },
  },
  script "BLEMessageSetting" {
    closeObj = node "Card/close", confirmObj = node "Card/confirm", beatContainerObj = node "Card/Board/Leds",
    StatusText = node "Card/Status",
  },
}
