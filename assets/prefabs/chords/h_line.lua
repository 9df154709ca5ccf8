-- An extra fret line of a chord diagram whose grid is taller than its pictures.
return image "h_line" { size = { 102, 2 }, color = "#3B3355", raycastTarget = false }
