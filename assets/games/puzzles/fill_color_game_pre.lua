-- The colouring game: the line picture on its easel, the palette of paint blobs on the right, the brush, the done
-- and start-again buttons on the left, and the result panel with the painting, save and go on. Node names are the
-- game's contract: "PaintArea/ChooseImg" (the picture) with "TextureOri" and "TextureEnd" on its lower-left and
-- upper-right corners, "PaletteObj/ColorGroups", "Brush" with "BrushTop", "ResultPanel" with "CompleteImg".
local art = function(name) return sprite("games/puzzles/art/" .. name) end

return panel "FillColorGamePre" {
  anchor = "stretch",
  kit.backdrop "room",
  -- The easel, the palette, the brush and the two buttons are the play's: they wait under the host's end card.
  panel "PaintArea" {
    tag = "PlayOnly", x = -90, y = -125, size = { 484, 484 },
    kit.card "Easel" { anchor = "stretch", size = { 0, 0 }, color = "#FFFFFF" },
    image "ChooseImg" {
      size = { 460, 460 }, color = "#FFFFFF00", preserveAspect = true,
      panel "TextureOri" { anchor = "bottomLeft", size = { 0, 0 } },
      panel "TextureEnd" { anchor = "topRight", size = { 0, 0 } },
    },
  },
  panel "PaletteObj" {
    tag = "PlayOnly", x = 430, y = -140, size = { 212, 320 },
    kit.card "Board" { anchor = "stretch", size = { 24, 24 }, color = "#FFF6E5" },
    grid "ColorGroups" { anchor = "stretch", cellSize = { 96, 96 }, cellSpacing = { 12, 10 }, childAlignment = 4 },
  },
  kit.button "EndBtn" { tag = "PlayOnly", icon = "check", x = -560, y = -60, size = { 140, 110 }, color = "grass",
                        onClick = call("FillColorGameMain", "OnEndGame") },
  kit.button "ReplayBtn" { tag = "PlayOnly", icon = "again", x = -560, y = -200, size = { 140, 110 }, color = "sky",
                           onClick = call("FillColorGameMain", "OnReplayGame") },
  image "Brush" {
    tag = "PlayOnly", x = 260, y = 210, size = { 90, 300 }, sprite = art "brush", raycastTarget = false,
    image "BrushTop" { y = -92, size = { 60, 70 }, sprite = art "brush_top", raycastTarget = false },
  },
  -- The brush stands in its water jar on a little shelf, where it goes back after every dab; the jar's glass is
  -- drawn over the brush, so that its tip and colour show through the water.
  image "BrushJar" { tag = "PlayOnly", x = 295, y = 113, size = { 180, 130 }, sprite = art "brush_jar",
                     raycastTarget = false },
  panel "ResultPanel" {
    anchor = "stretch", active = false,
    box "dim" { anchor = "stretch", color = "#3B335599" },
    kit.card "Frame" { y = 40, size = { 440, 440 }, color = "#FFFFFF" },
    image "CompleteImg" { y = 40, size = { 400, 400 }, preserveAspect = true, raycastTarget = false },
    kit.button "SaveBtn" { icon = "save", x = -130, y = -270, size = { 200, 100 }, color = "sun",
                           onClick = call("FillColorGameMain", "OnDownLoadCompletePaintImage") },
    kit.button "ContinueBtn" { icon = "next", x = 130, y = -270, size = { 200, 100 }, color = "grass",
                               onClick = call("FillColorGameMain", "OnContinueClick") },
  },
  script "AudioSource" { loop = true },
  script "FillColorGameMain" {},
}
