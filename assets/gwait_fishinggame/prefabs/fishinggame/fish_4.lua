-- A fish of kind 4: its picture's name ends with its kind.
return panel "Fish_4" { size = { 150, 96 },
  image "fish4" { anchor = "stretch", sprite = sprite "gwait_fishinggame/art/fish4", raycastTarget = false },
}
