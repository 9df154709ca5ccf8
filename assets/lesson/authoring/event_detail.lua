-- The pop-up over a selected event mark: its resource's name in a head that stays on the screen, and a delete button.
local c = kit.colors
return panel "EventDetail" {
  size = { 48, 200 }, anchor = "bottomLeft", pivot = { 0.5, 0 }, active = false,
  circle "SpotImg" { anchor = "bottom", size = { 20, 20 }, color = "#F8B900", raycastTarget = false },
  box "Trunk" { anchor = "bottom", y = 16, size = { 6, 90 }, color = "#F8B900", radius = 3, raycastTarget = false },
  box "Head" { anchor = "top", size = { 320, 92 }, color = "#F8B900", radius = 24,
    text "NameText" { anchor = "left", x = 16, size = { 200, 72 }, text = "", fontSize = 26, bold = true,
                      color = c.white, raycastTarget = false },
    kit.button "DeleteImg" { icon = "trash", color = "coral", anchor = "right", x = -8, size = { 88, 88 } },
  },
  script "EventDetail" {},
}
