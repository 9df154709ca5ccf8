-- The upload of a performance video: a bar and its percentage on a card over a dimmed screen.
return panel "UploadingProgress" {
  anchor = "stretch",
  image "dim" { anchor = "stretch", color = "#3B335599" },
  kit.card "card" {
    size = { 560, 240 }, color = "#FFF6E5",
    text "ProgressText" { anchor = "top", y = -60, size = { 480, 56 }, text = "正在合成...0%", fontSize = 34,
                          align = "center", color = "#3B3355", raycastTarget = false },
    kit.bar "Slider" { anchor = "bottom", y = 60, size = { 460, 36 }, value = 0 },
  },
}
