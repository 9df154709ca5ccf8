-- The end of a challenge, in the look of every game's end card: the mascot cheering a challenge won or cheering the
-- child on, one rosette for each game played (a tick or a cross on it, and the stars that game earned), the videos
-- recorded, and the one way on.
local ink = "#3B3355"
-- Room for the games of a long challenge: two rows of four.
local slots = 8

local function star(i, x)
  return panel("Star" .. i) { x = x, y = -62, size = { 36, 36 },
    image "Off" { anchor = "stretch", sprite = sprite "game_kit/art/star_off", raycastTarget = false },
    image "On" { anchor = "stretch", sprite = sprite "game_kit/art/star_on", raycastTarget = false, active = false },
  }
end

local function game(i)
  return panel("Game" .. i) { size = { 120, 160 }, active = false,
    image "Badge" { y = 14, size = { 110, 132 }, sprite = sprite "game_kit/art/result_badge", preserveAspect = true,
                    raycastTarget = false },
    image "Right" { y = 24, size = { 56, 56 }, sprite = sprite "kit/art/mark_right", preserveAspect = true,
                    raycastTarget = false },
    image "Wrong" { y = 24, size = { 56, 56 }, sprite = sprite "kit/art/mark_wrong", preserveAspect = true,
                    raycastTarget = false, active = false },
    star(1, -38), star(2, 0), star(3, 38),
  }
end

return panel "ChallengeResult" {
  anchor = "stretch",
  image "Dimmer" { anchor = "stretch", color = "#3B335599" },
  kit.card "Card" {
    size = { 940, 580 }, color = "paper",
    circle "Halo" { x = -290, y = 40, size = { 300, 300 }, color = "#FFC84555", raycastTarget = false },
    image "Cheer" { x = -290, y = 40, size = { 240, 260 }, sprite = sprite "kit/art/mascot_cheer",
                    preserveAspect = true, raycastTarget = false },
    image "Try" { x = -290, y = 40, size = { 240, 260 }, sprite = sprite "kit/art/mascot_try", preserveAspect = true,
                  raycastTarget = false, active = false },
    image "Trophy" { x = -290, y = -180, size = { 110, 110 }, sprite = sprite "kit/art/icon_trophy",
                     preserveAspect = true, raycastTarget = false },
    text "Content" { x = 140, y = 200, size = { 560, 60 }, text = "", fontSize = 36, bold = true, align = "center",
                     color = ink, raycastTarget = false },
    panel "Games" { x = 140, y = 30, size = { 560, 320 }, range(slots, game) },
    box "Videos" { x = 140, y = -118, size = { 200, 64 }, color = "#7CC8F2", radius = 24, raycastTarget = false,
                   active = false,
      image "Icon" { anchor = "left", x = 40, size = { 44, 44 }, sprite = sprite "kit/art/icon_film",
                     preserveAspect = true, raycastTarget = false },
      text "Value" { anchor = "stretch", x = 26, size = { -70, 0 }, text = "0", fontSize = 36, bold = true,
                     align = "center", color = ink, raycastTarget = false },
    },
    kit.button "BackButton" { icon = "home", label = "完成", color = "grass", x = 140, y = -210, size = { 300, 104 } },
  },
}
