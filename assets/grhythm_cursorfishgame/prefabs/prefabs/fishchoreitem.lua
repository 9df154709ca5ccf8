-- One string of the instrument, across the strip.
return box "FIshChoreItem" { anchor = "left", pivot = { 0, 0.5 }, size = { 1334, 4 }, color = "#8A5A3C", raycastTarget = false }
