-- A level mark of the woodpecker game: a flag that turns green with a tick once the level is played.
local art = "games/birds/art/"
return image "CheckPoint" {
  size = { 64, 78 }, sprite = sprite(art .. "flag"), raycastTarget = false,
  image "Done" { anchor = "stretch", sprite = sprite(art .. "flag_done"), raycastTarget = false, active = false },
}
