-- One colour of the colouring game's palette: a blob of paint, tinted with its colour.
local art = function(name) return sprite("games/puzzles/art/" .. name) end
return image "FillColorGameColorNode" {
  size = { 96, 96 }, sprite = art "paint_blob",
  image "Edge" { anchor = "stretch", sprite = art "paint_blob_edge", raycastTarget = false },
}
