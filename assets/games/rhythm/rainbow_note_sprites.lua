-- The sugars' pictures by note value.
local art = "games/rhythm/art/"
return image "RainbowNoteSpr" {
  size = { 200, 60 }, sprite = sprite(art .. "sugar_four"),
  image "Note_One" { sprite = sprite(art .. "sugar_one") },
  image "Note_Two" { sprite = sprite(art .. "sugar_two") },
  image "Note_Four" { sprite = sprite(art .. "sugar_four") },
  image "Note_Eight" { sprite = sprite(art .. "sugar_eight") },
  image "Note_Sixteen" { sprite = sprite(art .. "sugar_sixteen") },
}
