-- One bird of the score, perched where its note is; the figure shows its animations.
local art = "games/voice/art/rescue/"
return panel "RescueBird" {
  size = { 160, 160 },
  image "figure" { size = { 150, 150 }, sprite = sprite(art .. "bird_idle"), raycastTarget = true },
}
