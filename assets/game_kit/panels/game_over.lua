-- The end of a game, one look for every game: the stars the run earned, its score, the mascot cheering a pass or
-- cheering the child on after a miss (or as it is, when nothing was judged), the host's own words, and the buttons to
-- play again, go on or leave.
local ink = "#3B3355"

local function star(i, x, y, side)
  return panel("Star" .. i) { x = x, y = y, size = { side, side },
    image "Off" { anchor = "stretch", sprite = sprite "game_kit/art/star_off", raycastTarget = false },
    image "On" { anchor = "stretch", sprite = sprite "game_kit/art/star_on", raycastTarget = false, active = false },
  }
end

return panel "GameOver" {
  anchor = "stretch",
  image "Dimmer" { anchor = "stretch", color = "#3B335599" },
  kit.card "Card" {
    size = { 940, 580 }, color = "paper",
    circle "Halo" { x = -290, y = 40, size = { 300, 300 }, color = "#FFC84555", raycastTarget = false },
    image "Cheer" { x = -290, y = 40, size = { 240, 260 }, sprite = sprite "kit/art/mascot_cheer",
                    preserveAspect = true, raycastTarget = false },
    image "Try" { x = -290, y = 40, size = { 240, 260 }, sprite = sprite "kit/art/mascot_try", preserveAspect = true,
                  raycastTarget = false, active = false },
    -- A run of a game that judges nothing: the mascot as it is, neither cheering nor cheering on.
    image "Done" { x = -290, y = 40, size = { 240, 260 }, sprite = sprite "kit/art/mascot", preserveAspect = true,
                   raycastTarget = false, active = false },
    star(1, 0, 170, 110), star(2, 140, 190, 130), star(3, 280, 170, 110),
    -- The number stands in the badge's room right of its star, clear of it even at four digits.
    box "Score" { x = 140, y = 62, size = { 300, 84 }, color = "#FFC845", radius = 28, raycastTarget = false,
      image "Icon" { anchor = "left", x = 44, size = { 60, 60 }, sprite = sprite "kit/art/icon_star",
                     preserveAspect = true, raycastTarget = false },
      text "Value" { anchor = "stretch", x = 33, size = { -106, 0 }, text = "0", fontSize = 52, bold = true,
                     align = "center", color = ink, raycastTarget = false },
    },
    text "Content" { x = 140, y = -56, size = { 520, 120 }, text = "", fontSize = 32, align = "center", color = ink,
                     wrap = true, raycastTarget = false },
    kit.button "LeftButton" { icon = "again", label = "再玩一次", color = "sky", x = -150, y = -210, size = { 300, 104 } },
    kit.button "RightButton" { icon = "home", label = "退出", color = "grass", x = 190, y = -210, size = { 300, 104 } },
  },
}
