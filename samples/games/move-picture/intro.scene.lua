-- The practice's first part: the song's star rises over the night village and the owl says its name, before the
-- pictures come.
return canvas "MovePictureIntro" {
  image "night" { sprite = sprite "lessons/twinkle/night", anchor = "stretch", raycastTarget = false },
  kit.sparkles "stars" { beat = 0.4, places = { { -380, 300 }, { -250, 170 }, { 250, 190 }, { 300, 330 }, { -600, 60 },
                                               { 600, 60 } } },
  image "bigStar" {
    sprite = sprite "lessons/twinkle/star_face", size = { 300, 300 }, x = 0, y = 110, raycastTarget = false,
    script "Motion" { from = 0.1, pop = 0.6, pulse = 0.06, sway = 6, period = 1.6 },
  },
  kit.mascot "owl" {
    x = -490, y = -150, size = { 220, 240 },
    script "Motion" { from = 0, bob = 14, period = 0.8 },
  },
  box "title" {
    y = -200, size = { 560, 110 }, color = "#FFF6E5", radius = 40, raycastTarget = false,
    script "Motion" { from = 0.5, pop = 0.4 },
    text "words" { text = "一闪一闪亮晶晶", fontSize = 60, bold = true, align = "center", color = "#3B3355",
                   size = { 520, 90 }, raycastTarget = false },
  },
}
