-- The page between the home screen and every lesson, game and score: the mascot waits with a progress bar that
-- fills once for every file, the percentage of the file now coming, a status line, and a way back.
return canvas "Canvas" {
  kit.backdrop "meadow",
  kit.card "board" {
    anchor = "center", y = -10, size = { 820, 460 },
    kit.mascot "mascot" { anchor = "top", y = -20, size = { 138, 150 } },
    kit.label "title" { text = "正在准备… Getting ready…", icon = "note", anchor = "center", y = 22, size = { 720, 56 }, fontSize = 36 },
    panel "bar" {
      anchor = "bottom", y = 150, size = { 680, 44 },
      box "track" { anchor = "stretch", color = "#3B335526", radius = 22, raycastTarget = false },
      image "fill" { anchor = "stretch", color = "#7BD389", filled = "horizontal", fillAmount = 0, raycastTarget = false },
    },
  },
  -- Found by these names: the status line, and the percentage above it.
  kit.label "loadingText" {
    text = "", anchor = "center", y = -190, size = { 720, 48 }, fontSize = 28,
    kit.label "progressText" { text = "0%", anchor = "center", y = 54, size = { 200, 44 }, fontSize = 28, bold = true },
  },
  kit.button "back" { picture = "kit/art/icon_back", anchor = "topLeft", x = 80, y = -66, onClick = call("LoadResourceScene", "BackScene") },
  script "LoadResourceScene" { progressLineImage = node "board/bar/fill" },
}
