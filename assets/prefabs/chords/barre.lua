-- A barre of a chord diagram: a bar as wide as the grid (104), scaled to the strings it joins, with round ends. It
-- carries its finger's digit once, near its lowest string; the diagram places the digit and undoes the bar's scale.
return box "Barre" { size = { 104, 18 }, color = "#9A2ABA", radius = 9, raycastTarget = false,
  text "Text" { anchor = "left", size = { 30, 30 }, text = "", fontSize = 24, bold = true, align = "center",
                color = "#FFFFFF", raycastTarget = false },
}
