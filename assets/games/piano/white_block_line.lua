-- A line between two lanes of the white-tile board.
return image "BGLineItem" { anchor = "bottom", size = { 3, 750 }, color = "#3B335533", raycastTarget = false }
