-- A star that flies to the score when a beat is hit.
return image "StarImg" {
  size = { 64, 64 },
  raycastTarget = false,
  text "star" { anchor = "stretch", text = "⭐", fontSize = 52, align = "center", raycastTarget = false },
}
