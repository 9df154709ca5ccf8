-- A lane's tap zone in a row: unseen, it takes the taps beside the tiles and flashes when one lands there.
return image "CheckNoteItem" { anchor = "bottom", size = { 110, 110 }, color = "#FF7A6B00" }
