-- A bar that fills from the left, with a mark between each two steps.
return panel "DivProgressBar" {
  size = { 600, 36 },
  box "Back" { anchor = "stretch", color = "#3B335526", radius = 18, raycastTarget = false },
  panel "MaskContainer" { anchor = "stretch", script "RectMask2D" {},
    image "Foreground" { anchor = "stretch", sprite = sprite "ui/art/bar_left", sliced = true, raycastTarget = false },
  },
  box "DivImg" { active = false, size = { 4, 24 }, color = "#FFFFFFCC", radius = 2, raycastTarget = false },
  panel "DivMarkContainer" { anchor = "stretch" },
  script "DivProgressBar" { leftSprite = sprite "ui/art/bar_left", fullSprite = sprite "ui/art/bar_full" },
}
