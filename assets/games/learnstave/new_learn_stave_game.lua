-- Send the sprites home: a staff whose windows sit on its lines (middle C and the A above on their ledger lines),
-- each with two shutters and a note name under it; the sprites wait at the left, the one whose note sounds in front.
-- Node names are the game's contract: "BGImg/Image/Text" (the clock), "BGImg/windowTrans" (slot k is window number
-- k: its window, then its label), "BGImg/spriteTrans" (the sprites). Slots 0 and 6 show only when their window is
-- in use, since they carry their ledger lines.
local art = function(name) return sprite("games/learnstave/art/" .. name) end

return panel "GAnswer_NewLearnStaveGame" {
  anchor = "stretch",
  -- Drawn for landscape: an edition held upright turns while the game is open.
  script "LandscapeWhileOpen" {},
  kit.backdrop "backdrop" { picture = "meadow" },
  panel "BGImg" {
    anchor = "stretch",
    -- The paper reaches past middle C's name below, the top window above and its ledger line on the right, so that
    -- every window stands on it.
    image "staff" { tag = "PlayOnly", x = 60, y = -85, size = { 1140, 490 }, sprite = art "staff", raycastTarget = false },
    kit.card "Image" { tag = "PlayOnly", x = -360, y = 318, size = { 230, 84 }, color = "paper",
      image "clock" { x = -70, size = { 56, 56 }, sprite = sprite "kit/art/icon_clock", preserveAspect = true,
                      raycastTarget = false },
      text "Text" { x = 30, size = { 130, 60 }, text = "00:00", fontSize = 40, bold = true, align = "center",
                    color = "#3B3355", raycastTarget = false },
    },
    panel "windowTrans" {
      tag = "PlayOnly", anchor = "stretch",
    -- C4
    panel "room0" { y = -230, size = { 1334, 100 }, active = false,
      image "window" { x = -300, size = { 100, 100 }, sprite = art "window", active = false,
        image "Image" { x = -40, y = 4, pivot = { 0, 0.5 }, size = { 40, 68 }, sprite = art "shutter", raycastTarget = false },
        image "Image (1)" { x = 40, y = 4, pivot = { 0, 0.5 }, rotation = { 0, 180, 0 }, size = { 40, 68 },
                            sprite = art "shutter", raycastTarget = false },
      },
      text "label" { x = -300, y = -68, size = { 110, 40 }, text = "do", fontSize = 30, bold = true, align = "center",
                     color = "#3B3355", raycastTarget = false },
      image "ledgerLeft" { x = -368, size = { 36, 10 }, sprite = art "ledger", raycastTarget = false },
      image "ledgerRight" { x = -232, size = { 36, 10 }, sprite = art "ledger", raycastTarget = false },
    },
    -- E4
    panel "room1" { y = -180, size = { 1334, 100 },
      image "window" { x = -165, size = { 100, 100 }, sprite = art "window", active = false,
        image "Image" { x = -40, y = 4, pivot = { 0, 0.5 }, size = { 40, 68 }, sprite = art "shutter", raycastTarget = false },
        image "Image (1)" { x = 40, y = 4, pivot = { 0, 0.5 }, rotation = { 0, 180, 0 }, size = { 40, 68 },
                            sprite = art "shutter", raycastTarget = false },
      },
      text "label" { x = -165, y = -68, size = { 110, 40 }, text = "mi", fontSize = 30, bold = true, align = "center",
                     color = "#3B3355", raycastTarget = false },
    },
    -- G4
    panel "room2" { y = -130, size = { 1334, 100 },
      image "window" { x = -30, size = { 100, 100 }, sprite = art "window", active = false,
        image "Image" { x = -40, y = 4, pivot = { 0, 0.5 }, size = { 40, 68 }, sprite = art "shutter", raycastTarget = false },
        image "Image (1)" { x = 40, y = 4, pivot = { 0, 0.5 }, rotation = { 0, 180, 0 }, size = { 40, 68 },
                            sprite = art "shutter", raycastTarget = false },
      },
      text "label" { x = -30, y = -68, size = { 110, 40 }, text = "sol", fontSize = 30, bold = true, align = "center",
                     color = "#3B3355", raycastTarget = false },
    },
    -- B4
    panel "room3" { y = -80, size = { 1334, 100 },
      image "window" { x = 105, size = { 100, 100 }, sprite = art "window", active = false,
        image "Image" { x = -40, y = 4, pivot = { 0, 0.5 }, size = { 40, 68 }, sprite = art "shutter", raycastTarget = false },
        image "Image (1)" { x = 40, y = 4, pivot = { 0, 0.5 }, rotation = { 0, 180, 0 }, size = { 40, 68 },
                            sprite = art "shutter", raycastTarget = false },
      },
      text "label" { x = 105, y = -68, size = { 110, 40 }, text = "si", fontSize = 30, bold = true, align = "center",
                     color = "#3B3355", raycastTarget = false },
    },
    -- D5
    panel "room4" { y = -30, size = { 1334, 100 },
      image "window" { x = 240, size = { 100, 100 }, sprite = art "window", active = false,
        image "Image" { x = -40, y = 4, pivot = { 0, 0.5 }, size = { 40, 68 }, sprite = art "shutter", raycastTarget = false },
        image "Image (1)" { x = 40, y = 4, pivot = { 0, 0.5 }, rotation = { 0, 180, 0 }, size = { 40, 68 },
                            sprite = art "shutter", raycastTarget = false },
      },
      text "label" { x = 240, y = -68, size = { 110, 40 }, text = "re", fontSize = 30, bold = true, align = "center",
                     color = "#3B3355", raycastTarget = false },
    },
    -- F5
    panel "room5" { y = 20, size = { 1334, 100 },
      image "window" { x = 375, size = { 100, 100 }, sprite = art "window", active = false,
        image "Image" { x = -40, y = 4, pivot = { 0, 0.5 }, size = { 40, 68 }, sprite = art "shutter", raycastTarget = false },
        image "Image (1)" { x = 40, y = 4, pivot = { 0, 0.5 }, rotation = { 0, 180, 0 }, size = { 40, 68 },
                            sprite = art "shutter", raycastTarget = false },
      },
      text "label" { x = 375, y = -68, size = { 110, 40 }, text = "fa", fontSize = 30, bold = true, align = "center",
                     color = "#3B3355", raycastTarget = false },
    },
    -- A5
    panel "room6" { y = 70, size = { 1334, 100 }, active = false,
      image "window" { x = 510, size = { 100, 100 }, sprite = art "window", active = false,
        image "Image" { x = -40, y = 4, pivot = { 0, 0.5 }, size = { 40, 68 }, sprite = art "shutter", raycastTarget = false },
        image "Image (1)" { x = 40, y = 4, pivot = { 0, 0.5 }, rotation = { 0, 180, 0 }, size = { 40, 68 },
                            sprite = art "shutter", raycastTarget = false },
      },
      text "label" { x = 510, y = -68, size = { 110, 40 }, text = "la", fontSize = 30, bold = true, align = "center",
                     color = "#3B3355", raycastTarget = false },
      image "ledgerLeft" { x = 442, size = { 36, 10 }, sprite = art "ledger", raycastTarget = false },
      image "ledgerRight" { x = 578, size = { 36, 10 }, sprite = art "ledger", raycastTarget = false },
    },
    },
    panel "spriteTrans" { tag = "PlayOnly", anchor = "stretch" },
  },
  -- One sprite: its picture starts unseen, and shows when its turn comes.
  image "spriteImg" { x = -585, y = -150, size = { 124, 124 }, color = "#FFFFFF00", preserveAspect = true, active = false },
  script "NewLearnStaveGameCtrl" {
    spriteImgPre = node "spriteImg",
    spriteArr = { art "sprite_0", art "sprite_1", art "sprite_2", art "sprite_3" },
  },
}
