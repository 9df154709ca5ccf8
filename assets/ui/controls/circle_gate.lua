-- The parent gate: a ring whose handle a grown-up drags one turn round, anticlockwise, to go on.
return panel "CircleGate" {
  size = { 150, 150 },
  image "base" { anchor = "stretch", sprite = sprite "ui/art/gate_ring" },
  image "fill" { anchor = "stretch", sprite = sprite "ui/art/gate_fill", filled = "radial", fillOrigin = 3,
                 fillAmount = 0, raycastTarget = false },
  image "handle" { x = -57.8, size = { 48, 48 }, sprite = sprite "ui/art/gate_handle", raycastTarget = false },
  script "CircleSlier" { handleButton = node "handle", circleImg = node "fill", baseCircle = node "base" },
}
