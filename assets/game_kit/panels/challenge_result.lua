-- The end of a challenge, in the look of every game's end card: the mascot cheering a challenge won or cheering the
-- child on, holding up the trophy once every game was won; the challenge's words; a large rosette for each game
-- played (a tick or a cross on it, the stars that game earned and the game's name under it); the videos recorded,
-- and the one way on.
local ink = "#3B3355"
-- A challenge of up to four games shows them large in one row, with their names; a longer one, up to eight, smaller
-- in two rows of four.
local large, small = 4, 8

local function star(i, x, y, side)
  return panel("Star" .. i) { x = x, y = y, size = { side, side },
    image "Off" { anchor = "stretch", sprite = sprite "game_kit/art/star_off", raycastTarget = false },
    image "On" { anchor = "stretch", sprite = sprite "game_kit/art/star_on", raycastTarget = false, active = false },
  }
end

local function game(i)
  return panel("Game" .. i) { size = { 136, 240 }, active = false,
    circle "Glow" { y = 30, size = { 140, 140 }, color = "#FFC84533", raycastTarget = false },
    image "Badge" { y = 30, size = { 128, 154 }, sprite = sprite "game_kit/art/result_badge", preserveAspect = true,
                    raycastTarget = false },
    image "Right" { y = 42, size = { 64, 64 }, sprite = sprite "kit/art/mark_right", preserveAspect = true,
                    raycastTarget = false },
    image "Wrong" { y = 42, size = { 64, 64 }, sprite = sprite "kit/art/mark_wrong", preserveAspect = true,
                    raycastTarget = false, active = false },
    star(1, -44, -66, 42), star(2, 0, -66, 42), star(3, 44, -66, 42),
    text "Name" { y = -120, size = { 144, 64 }, text = "", fontSize = 24, align = "center", color = ink, wrap = true,
                  raycastTarget = false },
  }
end

-- A smaller rosette of a long challenge: two rows of them fit between the words and the way on.
local function smallGame(i)
  return panel("Game" .. i) { size = { 120, 152 }, active = false,
    image "Badge" { y = 16, size = { 100, 120 }, sprite = sprite "game_kit/art/result_badge", preserveAspect = true,
                    raycastTarget = false },
    image "Right" { y = 24, size = { 50, 50 }, sprite = sprite "kit/art/mark_right", preserveAspect = true,
                    raycastTarget = false },
    image "Wrong" { y = 24, size = { 50, 50 }, sprite = sprite "kit/art/mark_wrong", preserveAspect = true,
                    raycastTarget = false, active = false },
    star(1, -36, -58, 34), star(2, 0, -58, 34), star(3, 36, -58, 34),
  }
end

return panel "ChallengeResult" {
  anchor = "stretch",
  image "Dimmer" { anchor = "stretch", color = "#3B335599" },
  kit.card "Card" {
    size = { 940, 620 }, color = "paper",
    circle "Halo" { x = -290, y = 40, size = { 300, 300 }, color = "#FFC84555", raycastTarget = false },
    image "Cheer" { x = -290, y = 40, size = { 240, 260 }, sprite = sprite "kit/art/mascot_cheer",
                    preserveAspect = true, raycastTarget = false },
    image "Try" { x = -290, y = 40, size = { 240, 260 }, sprite = sprite "kit/art/mascot_try", preserveAspect = true,
                  raycastTarget = false, active = false },
    -- The prize stands in front of the mascot, at the halo's foot.
    circle "TrophyGlow" { x = -290, y = -170, size = { 170, 170 }, color = "#FFC84566", raycastTarget = false },
    image "Trophy" { x = -290, y = -170, size = { 150, 150 }, sprite = sprite "kit/art/icon_trophy",
                     preserveAspect = true, raycastTarget = false },
    text "Content" { x = 150, y = 232, size = { 600, 60 }, text = "", fontSize = 36, bold = true, align = "center",
                     color = ink, raycastTarget = false },
    panel "Games" { x = 150, y = 40, size = { 600, 280 }, range(large, game) },
    panel "ManyGames" { x = 150, y = 20, size = { 560, 330 }, active = false, range(small, smallGame) },
    -- The videos recorded, beside the way on.
    box "Videos" { x = 388, y = -230, size = { 150, 72 }, color = "#7CC8F2", radius = 24, raycastTarget = false,
                   active = false,
      image "Icon" { anchor = "left", x = 34, size = { 44, 44 }, sprite = sprite "kit/art/icon_film",
                     preserveAspect = true, raycastTarget = false },
      text "Value" { anchor = "stretch", x = 28, size = { -64, 0 }, text = "0", fontSize = 36, bold = true,
                     align = "center", color = ink, raycastTarget = false },
    },
    kit.button "BackButton" { icon = "home", label = "完成", color = "grass", x = 150, y = -230, size = { 300, 104 } },
  },
}
