-- The virtual-instrument game (type 24): the instrument stands on a stage in the middle of the screen and a clock at
-- the top counts the time down. The view below the top band shows the instruments' world.
return panel "VirtualMusicalGame" {
  anchor = "stretch",
  image "Backdrop" { anchor = "stretch", sprite = sprite "games/instruments/virtual/art/hall", raycastTarget = false },
  rawImage "InstrumentView" {
    anchor = "stretch", size = { 0, -262 }, y = -131, color = "#FFFFFF",
    script "WorldView" { pictureScale = 1.5 },
  },
  panel "CanvasTip" {
    anchor = "stretch", active = false,
    kit.card "PanelCountDownTimer" {
      tag = "PlayOnly",
      y = 318, size = { 220, 76 }, color = "paper", radius = 38,
      image "clock" { x = -66, size = { 56, 56 }, sprite = sprite "kit/art/icon_clock", preserveAspect = true,
                      raycastTarget = false },
      text "Text" { x = 26, size = { 130, 60 }, text = "0s", fontSize = 40, bold = true, align = "center",
                    color = "#3B3355", raycastTarget = false },
    },
  },
  kit.card "NoMaterial" {
    y = -20, size = { 560, 150 }, color = "paper", radius = 40, active = false,
    kit.mascot "mascot" { x = -200, size = { 120, 120 } },
    text "Text" { x = 60, size = { 380, 110 }, text = "这里还没有乐器哦", fontSize = 36, bold = true, align = "center",
                  color = "#3B3355", raycastTarget = false },
  },
  script "VirtualMusicalGame" {},
}
