-- The multiple-choice game, new look: a question on a book page, lettered options below or beside it, a next button.
-- Node names are the game's contract: "ChoiceGameLayer/bookbg/titleText", "bookbg/options", "bookbg/audio", ...
local ink, paper, sun, coral, grass, sky = "#3B3355", "#FFF6E5", "#FFC845", "#FF7A6B", "#7BD389", "#7CC8F2"

local function mark(name, icon, fields)
  local t = { size = { 60, 60 }, sprite = sprite("kit/art/icon_" .. icon), preserveAspect = true, active = false,
              raycastTarget = false }
  for k, v in pairs(fields or {}) do t[k] = v end
  return image(name) (t)
end

return panel "ChoiceGameMain" {
  anchor = "stretch",
  kit.backdrop "room",
  panel "ChoiceGameLayer" {
    anchor = "stretch",
    image "bookbg" {
      tag = "PlayOnly", y = -30, size = { 1120, 500 }, sprite = sprite "games/choice/art/book", raycastTarget = false,
      -- The question's subject, on the book's top edge clear of the way back in the corner.
      box "tag" {
        anchor = "topLeft", x = 110, y = 28, size = { 220, 56 }, color = sun, radius = 28, raycastTarget = false,
        text "Text" { anchor = "stretch", text = "", fontSize = 26, bold = true, align = "center", color = ink,
                      raycastTarget = false },
      },
      text "titleText" {
        anchor = "top", y = -80, size = { 800, 100 }, text = "", fontSize = 38, bold = true, align = "center",
        color = ink, raycastTarget = false,
        image "audio" { anchor = "right", x = 60, size = { 88, 88 }, sprite = sprite "games/choice/art/speaker",
                        active = false },
        image "erji" { anchor = "topLeft", size = { 44, 44 }, sprite = sprite "kit/art/icon_headphones",
                       preserveAspect = true, active = false, raycastTarget = false },
      },
      panel "titleimgPratent" {
        anchor = "top", y = -240, size = { 900, 220 }, active = false,
        image "Image" { anchor = "stretch", raycastTarget = false, preserveAspect = true,
                        script "AspectRatioFitter" { aspectMode = 3, aspectRatio = 1 } },
      },
      grid "options" {
        anchor = "top", y = -330, size = { 1040, 300 }, cellSize = { 300, 112 }, cellSpacing = { 50, 20 },
        childAlignment = 4, constraint = 1, constraintCount = 4,
        script "ToggleGroup" { allowSwitchOff = true },
      },
      image "audio" { anchor = "top", x = -270, y = -340, size = { 150, 150 },
                      sprite = sprite "games/choice/art/speaker", active = false },
    },
    -- Placed from the centre: the layer takes its size from the host only once it is there.
    -- Below the last row of options, wide enough for its count-down on one line.
    kit.button "next" { icon = "next", label = "下一题", color = "grass", x = 350, y = -202, size = { 330, 88 },
                        fontSize = 32,
                        active = false, onClick = call("ChoiceGameLayer", "OnNextClick") },
    group "templates" {
      active = false,
      -- 1: a text option
      toggle "TextItem" {
        size = { 300, 112 }, color = "#FFFFFF00",
        box "bg" { anchor = "stretch", color = "#FFFFFF", radius = 30, outline = 4, outlineColor = "#3B335522",
                   raycastTarget = false },
        -- A disc is drawn round its pivot, so the letter's disc keeps its pivot in the middle (no "left" anchor).
        circle "indexbg" { anchorMin = { 0, 0.5 }, anchorMax = { 0, 0.5 }, x = 64, size = { 76, 76 }, color = "#FFCB69",
                           raycastTarget = false,
          text "Text" { anchor = "stretch", text = "A", fontSize = 40, bold = true, align = "center",
                        color = "#FFFFFF", raycastTarget = false },
        },
        text "Text" { anchor = "stretch", x = 60, size = { -140, 0 }, text = "", fontSize = 34, align = "center",
                      color = ink, raycastTarget = false },
        mark("right", "check", { anchor = "topRight", x = 14, y = 24 }),
        mark("error", "close", { anchor = "topRight", x = 14, y = 24 }),
      },
      -- 2: a small picture
      toggle "SmallPictureItem" {
        size = { 250, 110 }, color = "#FFFFFF00",
        box "frame" { anchor = "stretch", color = "#FFFFFF", radius = 20, outline = 4, outlineColor = sky,
                      raycastTarget = false },
        text "Text" { anchor = "left", x = -50, size = { 56, 56 }, text = "A", fontSize = 38, bold = true,
                      align = "center", color = ink, raycastTarget = false },
        panel "Image" {
          anchor = "stretch", size = { -16, -16 },
          image "Image" { anchor = "stretch", raycastTarget = false, preserveAspect = true,
                          script "AspectRatioFitter" { aspectMode = 3, aspectRatio = 1 } },
          -- Centred on the frame's corner: clear of the picture (a note's stem rises to its top right) and of the row
          -- above.
          mark("right", "check", { anchor = "topRight", x = 28, y = 28, size = { 40, 40 } }),
          mark("error", "close", { anchor = "topRight", x = 28, y = 28, size = { 40, 40 } }),
        },
      },
      -- 3: a large picture
      toggle "LargePictureItem" {
        size = { 220, 265 }, color = "#FFFFFF00",
        text "Text" { anchor = "top", y = 22, size = { 56, 44 }, text = "A", fontSize = 36, bold = true,
                      align = "center", color = ink, raycastTarget = false },
        box "mask" {
          anchor = "stretch", y = -10, size = { 0, -20 }, color = "#FFFFFF", radius = 24, raycastTarget = false,
          image "image" { anchor = "stretch", size = { -20, -20 }, raycastTarget = false, preserveAspect = true },
          box "chosen" { anchor = "stretch", color = "#00000000", radius = 24, outline = 8, outlineColor = sun,
                         active = false, raycastTarget = false },
          mark("right", "check", { anchor = "topRight", x = -6, y = -6 }),
          mark("error", "close", { anchor = "topRight", x = -6, y = -6 }),
        },
      },
      -- 4: a sound
      toggle "SoundItem" {
        size = { 320, 136 }, color = "#FFFFFF00",
        box "bg" {
          anchor = "stretch", color = "#FFFFFF", radius = 34, outline = 4, outlineColor = sky, raycastTarget = false,
          text "index" { anchor = "left", x = 50, size = { 60, 60 }, text = "A", fontSize = 40, bold = true,
                         align = "center", color = ink, raycastTarget = false },
          image "audio" { anchor = "right", x = -16, size = { 104, 104 }, sprite = sprite "games/choice/art/speaker" },
        },
        panel "unselect" {
          anchor = "stretch",
          box "select" { anchor = "stretch", color = "#00000000", radius = 34, outline = 8, outlineColor = sun,
                         active = false, raycastTarget = false },
        },
      },
    },
    script "ChoiceGameLayer" {
      item1 = node "TextItem", item2 = node "SmallPictureItem", item3 = node "LargePictureItem",
      item4 = node "SoundItem",
      nextBtnObj = node "ChoiceGameLayer/next", nextBtnText = node "ChoiceGameLayer/next/label",
      answerAudios = { audio "mp3/Right", audio "mp3/Wrong" },
    },
  },
  script "ChoiceGameMain" {},
}
