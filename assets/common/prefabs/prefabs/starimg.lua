-- A star that flies to the score when a beat is hit.
return image "StarImg" {
  size = { 64, 64 },
  sprite = sprite("game_kit/art/star_on"),
  raycastTarget = false,
}
