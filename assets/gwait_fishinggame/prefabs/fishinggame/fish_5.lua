-- A fish of kind 5: its picture's name ends with its kind.
return panel "Fish_5" { size = { 150, 96 },
  image "fish5" { anchor = "stretch", sprite = sprite "gwait_fishinggame/art/fish5", raycastTarget = false },
}
