-- Find the differences: the two pictures side by side in their frames, the clock, the found count, the score and
-- the tips across the top, and the options of the sound variant under the frames. Node names are the game's
-- contract: "Background/GameArea/FindImage/Panels/Mask (1)/RawImage" and "Mask (2)/RawImage" (the pictures, or the
-- sound variant's play buttons), "FindImage/RightDifferenceArea" (a difference, invisible until found),
-- "FindImage/ErrorDifferenceArea" (the miss marker), "FindImage/ButtonOption", "Panels/PanelTop/ButtonTip".
local art = function(name) return sprite("games/cards/art/" .. name) end
local ink = "#3B3355"

local function frame(name, x)
  return panel(name) {
    x = x, y = -80, size = { 600, 400 },
    script "RectMask2D" {},
    image "RawImage" {
      size = { 600, 400 }, color = "#FFFFFF00",
      text "Text" { y = -140, size = { 320, 56 }, text = "", fontSize = 32, bold = true, align = "center",
                    color = ink, active = false, raycastTarget = false },
    },
  }
end

return panel "FindDifference" {
  anchor = "stretch",
  kit.backdrop "meadow",
  image "Background" {
    anchor = "stretch", color = "#FFFFFF00", raycastTarget = false,
    panel "GameArea" {
      tag = "PlayOnly", anchor = "stretch",
      kit.card "Frame1" { x = -315, y = -80, size = { 624, 424 }, color = "#FFF6E5" },
      kit.card "Frame2" { x = 315, y = -80, size = { 624, 424 }, color = "#FFF6E5" },
      panel "FindImage" {
        anchor = "stretch",
        panel "Panels" {
          anchor = "stretch",
          frame("Mask (1)", -315),
          frame("Mask (2)", 315),
          panel "PanelTop" {
            tag = "PlayOnly",
            y = 300, size = { 940, 100 },
            kit.card "Found" { x = -390, size = { 160, 84 }, color = "#FFF6E5",
              image "icon" { anchor = "left", x = 36, size = { 48, 48 }, sprite = sprite "kit/art/icon_search",
                             preserveAspect = true, raycastTarget = false } },
            text "TextTime" { x = -358, size = { 90, 84 }, text = "0/0", fontSize = 36, bold = true,
                              align = "center", color = ink, raycastTarget = false },
            image "clock" { x = -250, size = { 60, 60 }, sprite = sprite "kit/art/icon_clock", preserveAspect = true,
                            raycastTarget = false },
            slider "Slider" {
              x = -80, size = { 260, 36 }, color = "#FFFFFF00", raycastTarget = false,
              fillRect = node "Background/GameArea/FindImage/Panels/PanelTop/Slider/track/fill",
              box "track" { anchor = "stretch", color = "#3B335533", radius = 18, raycastTarget = false,
                box "fill" { anchor = "stretch", color = "#7BD389", radius = 18, raycastTarget = false } },
            },
            row "PanelTipsNum" { x = 330, size = { 220, 100 }, spacing = 16, childAlignment = 4,
                                 childControlWidth = false, childControlHeight = false },
            button "ButtonTip" { x = 330, size = { 96, 96 }, sprite = sprite "kit/art/icon_light", preserveAspect = true,
                                 active = false },
          },
          row "PanelOptions" { y = -305, size = { 900, 100 }, spacing = 40, childAlignment = 4,
                               childControlWidth = false, childControlHeight = false },
        },
        button "RightDifferenceArea" { size = { 80, 80 }, pivot = { 0, 0 }, sprite = art "found_ring", active = false },
        image "ErrorDifferenceArea" { size = { 72, 72 }, sprite = sprite "kit/art/mark_wrong", active = false,
                                      raycastTarget = false },
        kit.button "ButtonOption" { label = "", size = { 260, 96 }, color = "sun", active = false },
      },
    },
    panel "PanelWidget" {
      anchor = "stretch",
      -- The points of the play: the end card shows its own.
      kit.card "ImageCurScore" {
        tag = "PlayOnly", x = 160, y = 300, size = { 180, 84 }, color = "#FFF6E5",
        image "star" { anchor = "left", x = 30, size = { 50, 50 }, sprite = sprite "kit/art/icon_star",
                       preserveAspect = true, raycastTarget = false },
        text "TextCurScore" { anchor = "stretch", x = 32, size = { -60, 0 }, text = "0", fontSize = 36, bold = true,
                              align = "center", color = ink, raycastTarget = false },
      },
    },
  },
  script "CanvasGroup" {},
  script "FindDifference" { playPicture = art "play_music" },
}
