-- A fish of kind 1: its picture's name ends with its kind.
return panel "Fish_1" { size = { 150, 96 },
  image "fish1" { anchor = "stretch", sprite = sprite "gwait_fishinggame/art/fish1", raycastTarget = false },
}
