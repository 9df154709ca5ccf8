-- One instrument of the group in the top bar: a drawn marker whose tick (child 0) shows once it is put together.
return image "CurrentCustom" {
  size = { 38, 38 }, sprite = sprite "game_kit/art/star_off", preserveAspect = true, raycastTarget = false,
  image "Tick" { anchor = "stretch", sprite = sprite "game_kit/art/star_on", preserveAspect = true,
                 raycastTarget = false, active = false },
}
