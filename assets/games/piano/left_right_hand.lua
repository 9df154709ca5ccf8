-- Left or right hand: the purple monster raises its left hand, the green one its right; the child presses the hand
-- button of the same colour. Node names are the game's contract: "Buttons/Button_0" (left), "Buttons/Button_1"
-- (right), "Monsters/Left" and "Monsters/Right" (the first child of each is its wrong mark), "PanelWidget/PanelScore".
local art = function(name) return sprite("games/piano/art/" .. name) end
local ink = "#3B3355"

local function handButton(name, x, picture, color)
  return button(name) {
    x = x, size = { 220, 150 }, color = "#00000000",
    box "shadow" { anchor = "stretch", y = -6, color = "#3B335533", radius = 40, raycastTarget = false },
    box "face" { anchor = "stretch", color = color, radius = 40, outline = 5, outlineColor = "#3B335533",
                 raycastTarget = false },
    image "hand" { size = { 120, 120 }, sprite = art(picture), raycastTarget = false },
  }
end

local function monster(name, picture)
  return image(name) {
    size = { 320, 360 }, sprite = art(picture), raycastTarget = false,
    image "Wrong" { x = 120, y = 150, size = { 110, 110 }, sprite = art "wrong_mark", active = false,
                    raycastTarget = false },
  }
end

return panel "PanelDiffLeftRightHand" {
  size = { 1334, 750 },
  image "Background" { anchor = "stretch", sprite = sprite "kit/art/backdrop_meadow", raycastTarget = false },
  panel "Monsters" { anchor = "stretch", y = 60,
    monster("Left", "monster_left"),
    monster("Right", "monster_right"),
  },
  panel "Buttons" { anchor = "bottom", y = 110, size = { 1334, 150 },
    handButton("Button_0", -220, "hand_left", "#9B7EDE"),
    handButton("Button_1", 220, "hand_right", "#7BD389"),
  },
  panel "PanelWidget" { anchor = "stretch",
    -- Top middle, clear of the host's buttons in the corners; the score text comes first.
    box "PanelScore" { tag = "PlayOnly", anchor = "top", y = -30, size = { 240, 96 }, color = "#FFF6E5", radius = 30,
      text "Text" { anchor = "stretch", x = 30, text = "0", fontSize = 96, bold = true, align = "center",
                    color = ink, raycastTarget = false, scale = 0.5 },
      image "star" { anchor = "left", x = 16, size = { 64, 64 }, sprite = sprite "kit/art/icon_star",
                     preserveAspect = true, raycastTarget = false },
    },
    panel "PanelMessage" { anchor = "top", y = -40, size = { 10, 10 } },
    panel "PanelCountDown" { anchor = "top", size = { 10, 10 },
      text "TextCountDown" { text = "", fontSize = 24, raycastTarget = false } },
  },
  script "CanvasGroup" {},
  script "DiffLeftRightHand" {},
}
