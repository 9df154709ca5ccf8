-- The "+1" that rises over a hit.
return text "AddScore" {
  size = { 120, 56 }, text = "+1", fontSize = 40, bold = true, align = "center", color = "#FF7A6B",
  raycastTarget = false,
}
