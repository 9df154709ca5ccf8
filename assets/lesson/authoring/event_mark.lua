-- One event on an authoring timeline: a numbered flag on a stem, or only its spot once the timeline is locked.
return panel "EventMark" {
  size = { 48, 90 }, anchor = "bottomLeft", pivot = { 0.5, 0 },
  circle "SpotImg" { anchor = "bottom", size = { 16, 16 }, color = "#F8B900", raycastTarget = false },
  box "FrameImg" { anchor = "top", size = { 44, 44 }, color = "#F8B900", radius = 12, raycastTarget = false },
  box "BackgroundImg" { anchor = "top", y = -4, size = { 36, 36 }, color = "#F8B900", radius = 10, raycastTarget = false },
  text "NumText" { anchor = "top", y = -4, size = { 36, 36 }, text = "1", fontSize = 24, bold = true, align = "center",
                   color = "#FFFFFF", raycastTarget = false },
}
