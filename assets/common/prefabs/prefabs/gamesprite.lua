-- The sing fruit game's pictures, one hidden image each: the fruits a note can wear and the note pictures (the
-- course look's dark ones too). The game reads them by name.
local fruit, sing = "grhythm_rhythmfruitgame/art/", "grhythm_singfruitgame/art/"
local function picture(name, art) return image(name) { sprite = sprite(art), raycastTarget = false } end
return image "GameSprite" {
  size = { 10, 10 }, sprite = sprite(fruit .. "apple"), raycastTarget = false,
  picture("peach_two", fruit .. "peach"),
  picture("pear_four", fruit .. "pear"),
  picture("cherry_eight", fruit .. "cherry1"),
  picture("two_note", sing .. "two_note"),
  picture("four_note", sing .. "four_note"),
  picture("two_note2", sing .. "two_note2"),
  picture("four_note2", sing .. "four_note2"),
}
