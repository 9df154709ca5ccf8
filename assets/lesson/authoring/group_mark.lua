-- A group of events on the authoring slider: a tab with the group's name; a tap removes the group.
local c = kit.colors
return panel "GroupMark" {
  size = { 96, 40 }, anchor = "bottomLeft", pivot = { 0, 0 }, y = 96,
  box "face" { anchor = "stretch", color = c.berry, radius = 12, raycastTarget = false },
  text "NameText" { anchor = "stretch", text = "", fontSize = 24, align = "center", color = c.white, raycastTarget = false },
}
