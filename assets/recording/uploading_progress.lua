-- The progress of uploads: which video of how many, a bar and the share done.
return panel "UploadingProgress" {
  anchor = "stretch",
  image "dim" { anchor = "stretch", color = "#3B335599" },
  kit.card "card" { size = { 620, 300 }, color = "paper",
    image "cloud" { anchor = "top", y = -30, size = { 120, 100 }, sprite = sprite "kit/art/icon_cloud",
                    preserveAspect = true, raycastTarget = false },
    text "NumText" { anchor = "top", x = 200, y = -50, size = { 160, 48 }, text = "1/1", fontSize = 32, bold = true,
                     align = "center", color = "#3B3355", raycastTarget = false },
    kit.bar "Slider" { anchor = "bottom", y = 110, size = { 520, 40 }, value = 0, color = "grass" },
    text "ProgressText" { anchor = "bottom", y = 40, size = { 520, 48 }, text = "正在合成...0%", fontSize = 30,
                          align = "center", color = "#3B3355", raycastTarget = false },
  },
  script "UploadingProgress" {},
}
