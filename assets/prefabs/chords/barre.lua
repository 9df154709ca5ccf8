-- A barre of a chord diagram: a bar as wide as the grid (104), scaled to the strings it joins, with round ends.
return box "Barre" { size = { 104, 18 }, color = "#9A2ABA", radius = 9, raycastTarget = false }
