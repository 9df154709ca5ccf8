-- A bar line; the last bar also shows its closing line.
return box "MeasureItem" { pivot = { 0, 0.5 }, size = { 2, 150 }, color = "#3B3355AA", raycastTarget = false,
  box "Image" { anchor = "left", pivot = { 0, 0.5 }, size = { 5, 150 }, color = "#3B3355", raycastTarget = false,
                active = false },
}
