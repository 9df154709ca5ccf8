-- One tile of the swap puzzle: its piece of the picture, and the highlight of a tile picked to swap.
local art = function(name) return sprite("games/puzzles/art/" .. name) end
return image "ExchangePuzzleObj" {
  size = { 150, 150 }, sprite = art "tile_frame",
  image "Image" { anchor = "stretch", size = { -6, -6 }, raycastTarget = false },
  image "Select" { anchor = "stretch", sprite = art "tile_select", active = false, raycastTarget = false },
}
