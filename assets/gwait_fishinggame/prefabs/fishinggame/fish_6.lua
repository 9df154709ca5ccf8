-- A fish of kind 6: its picture's name ends with its kind.
return panel "Fish_6" { size = { 150, 96 },
  image "fish6" { anchor = "stretch", sprite = sprite "gwait_fishinggame/art/fish6", raycastTarget = false },
}
