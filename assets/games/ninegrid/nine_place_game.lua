-- The nine-grid game: boards of four or nine cells under a bar with the clock, the level and the cells filled. The
-- boards themselves (game1.lua, game2.lua, game3.lua) are made by the game, one a level, under "BGImg".
local art = function(name) return sprite("games/ninegrid/art/" .. name) end
local sound = function(name) return audio("games/ninegrid/audio/" .. name) end
local ink = "#3B3355"

-- The pictures of the filled-cells counter, child k for k cells.
local digits = {}
for k = 0, 9 do
  digits[#digits + 1] = image(tostring(k)) { size = { 60, 100 }, sprite = art("digit_" .. k), raycastTarget = false }
end

return panel "GAnswer_NinePlaceGame" {
  anchor = "stretch",
  image "BGImg" { anchor = "stretch", color = "#FFF6E5", raycastTarget = false,
    panel "Digits" { active = false, digits },
    kit.backdrop "scenery" { picture = "meadow" },
    kit.card "TimeImg" { tag = "PlayOnly", anchor = "top", x = -250, y = -24, size = { 250, 96 },
      image "clock" { anchor = "left", x = 14, size = { 64, 64 }, sprite = sprite "kit/art/icon_clock",
                      preserveAspect = true, raycastTarget = false },
      text "Text" { anchor = "stretch", x = 34, size = { -84, 0 }, text = "00 : 00", fontSize = 40, bold = true,
                    align = "center", color = ink, raycastTarget = false } },
    kit.card "CustomImg" { tag = "PlayOnly", anchor = "top", x = 0, y = -24, size = { 200, 96 }, color = "sky",
      image "board" { anchor = "left", x = 14, size = { 64, 64 }, sprite = art "level", preserveAspect = true,
                      raycastTarget = false },
      text "Text" { anchor = "stretch", x = 38, size = { -92, 0 }, text = "1/1", fontSize = 40, bold = true,
                    align = "center", color = ink, raycastTarget = false } },
    kit.card "ScoreImg" { tag = "PlayOnly", anchor = "top", x = 220, y = -24, size = { 180, 96 }, color = "sun",
      image "star" { anchor = "left", x = 14, size = { 64, 64 }, sprite = sprite "kit/art/icon_star",
                     preserveAspect = true, raycastTarget = false },
      image "Image (2)" { anchor = "center", x = 40, y = 0, size = { 44, 74 }, sprite = art "digit_0", preserveAspect = true,
                          raycastTarget = false } },
  },
  kit.button "next" { icon = "next", label = "下一关", color = "grass", y = -200, size = { 260, 110 }, active = false,
                      script "NineGameNextCustom" {} },
  script "NineGameController" {
    bgImg = node "BGImg", spriteRenderer = node "BGImg/Digits", scoreImg = node "BGImg/ScoreImg/Image (2)",
    TimeText = node "BGImg/TimeImg/Text", CastomText = node "BGImg/CustomImg/Text", nextButton = node "next",
    game1 = "games/ninegrid/game1.lua", game2 = "games/ninegrid/game2.lua", game3 = "games/ninegrid/game3.lua",
    rightClip = sound "right", wrongClip = sound "wrong", doneClip = sound "done",
  },
}
