-- A fish of kind 2: its picture's name ends with its kind.
return panel "Fish_2" { size = { 150, 96 },
  image "fish2" { anchor = "stretch", sprite = sprite "gwait_fishinggame/art/fish2", raycastTarget = false },
}
