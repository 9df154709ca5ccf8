-- A piece of the background that moves with the drum score.
return panel "MoveBGItem" { anchor = "left", size = { 120, 80 } }
