-- The ti-ta ball: the rhythm lies as a row of tiles along the meadow, an animal on every sounding tile; the ball
-- drops in, bounces and rolls over the row with the music while the meadow scrolls, each animal hops over it, and
-- the child taps a tile while the ball is on it. The panel at the end shows the share of tiles tapped right.
local art = function(name) return sprite("games/rhythm/tita/art/" .. name) end
local taikoArt = function(name) return sprite("games/rhythm/taiko/art/" .. name) end
local ink = "#3B3355"
local leftMiddle = { anchorMin = { 0, 0.5 }, anchorMax = { 0, 0.5 } }
local function at(fields, anchors)
  for k, v in pairs(anchors) do fields[k] = v end
  return fields
end
-- The height the ball rolls at, just above the tiles.
local rollY = -72
local glyphs = { "empty_four", "empty_two", "empty_all", "all", "two", "two_dot", "four", "eight_single",
                 "eight_mult_l", "eight_mult_m", "eight_mult_r" }
-- A holder of one picture per tile kind, in the order of the kinds; the game copies a picture from it by kind.
local function pictures(name, set)
  local holder = { size = { 10, 10 } }
  for i, g in ipairs(glyphs) do
    holder[#holder + 1] = image(g) { size = { 10, 10 }, sprite = art("glyph_" .. set .. "_" .. g), raycastTarget = false }
  end
  return panel(name)(holder)
end
-- A point of the ball's path, in the meadow's own units.
local function marker(name, x, y) return panel(name)(at({ x = x, y = y, size = { 4, 4 } }, leftMiddle)) end

return panel "TiTaGamePrefab" {
  size = { 1334, 750 },
  -- The meadow is wider than the screen; what lies beyond the screen's edges is not shown.
  script "RectMask2D" {},
  kit.backdrop "meadow",
  -- The scrolling meadow: the row of tiles, the ball and the ball's path; put away under the result panel.
  panel "Content" (at({ tag = "PlayOnly", x = 0, pivot = { 0, 0.5 }, size = { 4800, 750 },
    panel "NodeContent" (at({ x = 2600, y = -180, size = { 3800, 140 } }, leftMiddle)),
    -- The row starts far enough in that the ball, dropping in while the meadow already scrolls, lands in view.
    marker("Drop", 540, 430), marker("Bounce", 600, rollY), marker("Hop", 650, 40), marker("RowStart", 700, rollY),
    marker("RowEnd", 4500, rollY), marker("Out", 4800, rollY),
    panel "BallObj" (at({ x = 540, y = 430, size = { 80, 80 },
      image "Shadow" { y = -32, size = { 80, 24 }, sprite = art "ball_shadow", raycastTarget = false },
      image "Ball" { size = { 80, 80 }, sprite = art "ball", raycastTarget = false },
    }, leftMiddle)),
  }, leftMiddle)),
  -- One tile: its note picture, its animal (shadow and body), the right and wrong marks, the glow while the ball is on
  -- it, and its ti-ta word.
  box "TiTaNode" { size = { 100, 140 }, color = "#FFF6E5", radius = 20, outline = 5, outlineColor = ink,
    image "Pic" { anchor = "stretch", preserveAspect = true, sprite = art "glyph_normal_four", raycastTarget = false },
    panel "Animal" { y = 110, size = { 10, 10 },
      image "Shadow" { y = -48, size = { 100, 16 }, sprite = art "animal_shadow", raycastTarget = false },
      image "Body" { size = { 120, 110 }, sprite = art "animal_horse", raycastTarget = false },
    },
    panel "Marks" { anchor = "topRight", x = -6, y = -6, size = { 56, 56 },
      image "Right" { size = { 56, 56 }, sprite = art "mark_right", raycastTarget = false },
      image "Wrong" { size = { 56, 56 }, sprite = art "mark_wrong", raycastTarget = false },
    },
    box "Light" { anchor = "stretch", color = "#FFC84555", radius = 20, outline = 10, outlineColor = "#FFC845",
                  raycastTarget = false },
    text "Lyric" { y = -96, size = { 140, 44 }, text = "", fontSize = 30, bold = true, align = "center", color = ink,
                   raycastTarget = false },
  },
  pictures("TiTaNodeNormalSprite", "normal"),
  pictures("TiTaNodeRightSprite", "right"),
  pictures("TiTaNodeWrongSprite", "wrong"),
  panel "TiTaNodeAnimal" { size = { 10, 10 },
    image "None" { size = { 10, 10 }, sprite = art "animal_none", raycastTarget = false },
    image "Mouse" { size = { 10, 10 }, sprite = art "animal_mouse", raycastTarget = false },
    image "Horse" { size = { 10, 10 }, sprite = art "animal_horse", raycastTarget = false },
    image "Cat" { size = { 10, 10 }, sprite = art "animal_cat", raycastTarget = false },
    image "Sheep" { size = { 10, 10 }, sprite = art "animal_sheep", raycastTarget = false },
    image "Cow" { size = { 10, 10 }, sprite = art "animal_cow", raycastTarget = false },
  },
  image "ResultPanel" { anchor = "stretch", color = "#3B3355AA",
    kit.card "Card" { size = { 860, 600 } },
    -- A passed play's confetti, at both sides of the card's middle row: the ball and the share stay clear.
    image "BlowFlower" { y = 0, size = { 760, 250 }, sprite = art "flowers", raycastTarget = false },
    panel "Content" { size = { 860, 600 },
      panel "Top" { y = 200, size = { 780, 180 },
        image "PassTitle" { size = { 780, 172 }, sprite = taikoArt "pass_bg", raycastTarget = false },
        image "OverTitle" { size = { 780, 172 }, sprite = taikoArt "nopass_bg", raycastTarget = false },
      },
      panel "Middle" { y = 10, size = { 600, 160 },
        image "Ball" { x = -150, size = { 130, 130 }, sprite = art "ball", raycastTarget = false },
        text "CorrectRateTxt" { x = 40, size = { 200, 110 }, text = "0", fontSize = 96, bold = true, align = "right",
                                color = "#FF7A6B", raycastTarget = false },
        text "Percent" { x = 180, size = { 80, 110 }, text = "%", fontSize = 64, bold = true, align = "left",
                         color = ink, raycastTarget = false },
      },
      panel "Bottom" { y = -200, size = { 600, 110 },
        kit.button "RePlayBtn" { icon = "again", color = "sun" },
        kit.button "ContinueBtn" { icon = "next", color = "grass" },
      },
    },
  },
  script "TiTaGameMain" {
    pathRectArr = { node "Content/Drop", node "Content/Bounce", node "Content/Hop", node "Content/RowStart",
                    node "Content/RowEnd", node "Content/Out" },
    nodeObj = node "TiTaNode",
    nodeNormalSpriteObj = node "TiTaNodeNormalSprite", nodeRightSpriteObj = node "TiTaNodeRightSprite",
    nodeWrongSpriteObj = node "TiTaNodeWrongSprite", nodeAnimalObj = node "TiTaNodeAnimal",
  },
}
