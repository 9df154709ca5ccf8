-- A fish of kind 3: its picture's name ends with its kind.
return panel "Fish_3" { size = { 150, 96 },
  image "fish3" { anchor = "stretch", sprite = sprite "gwait_fishinggame/art/fish3", raycastTarget = false },
}
