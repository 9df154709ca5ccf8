-- A sugar falling off the row.
return image "RainbowDownSugar" {
  size = { 100, 60 }, pivot = { 0, 0 }, sprite = sprite "games/rhythm/art/sugar_bite", raycastTarget = false,
  script "BoxCollider2D" {},
  script "Rigidbody2D" { gravityScale = 60 },
}
