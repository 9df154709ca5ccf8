-- The folk-instrument game (type 69): one instrument fills the stage, and the child plays it by moving its bow, hand
-- or mallets; a clock at the top counts the time down.
return panel "PanelAnalogInstrument" {
  anchor = "stretch",
  script "CanvasGroup" {},
  image "Background" {
    anchor = "stretch", sprite = sprite "kit/art/backdrop_stage", raycastTarget = false,
    -- The instrument waits under the end card with the clock: the tall ones reach past its edges.
    panel "GameArea" {
      tag = "PlayOnly",
      anchor = "stretch",
      kit.folkInstrument "erhu" { x = -120, y = -40, size = { 200, 490 }, piece = "bow", pieceSize = { 420, 92 },
                                  pieceAt = { 140, -100 }, box = { 200, 40 }, boxAt = { 140, -100 } },
      kit.folkInstrument "guzheng" { y = -40, size = { 960, 346 }, pieceAt = { 0, 0 }, box = { 640, 150 } },
      kit.folkInstrument "dizi" { y = -20, size = { 1000, 144 }, pieceAt = { 40, 40 }, box = { 380, 0 } },
      kit.folkInstrument "pipa" { y = -40, size = { 340, 555 }, pieceAt = { 0, -60 }, box = { 140, 160 } },
      kit.folkInstrument "suona" { y = -30, size = { 800, 266 }, pieceAt = { -60, 50 }, box = { 300, 0 } },
      kit.folkInstrument "yangqin" { y = -50, size = { 860, 411 }, piece = "mallets", pieceSize = { 180, 135 },
                                     pieceAt = { 0, 0 }, box = { 520, 200 } },
    },
    panel "PanelWidget" {
      anchor = "stretch",
      kit.card "PanelCountDown" {
        tag = "PlayOnly",
        y = 300, size = { 230, 76 }, color = "paper", radius = 38,
        image "clock" { x = -70, size = { 56, 56 }, sprite = sprite "kit/art/icon_clock", preserveAspect = true,
                        raycastTarget = false },
        text "TextCountDown" { x = 24, size = { 150, 60 }, text = "00:00", fontSize = 40, bold = true,
                               align = "center", color = "#3B3355", raycastTarget = false },
      },
      kit.card "PanelMessage" {
        y = 40, size = { 560, 120 }, color = "paper", radius = 40, active = false,
        script "CanvasGroup" { blocksRaycasts = false },
        text "Text" { anchor = "stretch", text = "", fontSize = 36, bold = true, align = "center", color = "#3B3355",
                      raycastTarget = false },
      },
    },
  },
  script "AnalogInstrument" {},
}
