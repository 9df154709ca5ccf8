-- The demonstration of the walk with pictures: the first line of "Twinkle, Twinkle, Little Star", each note's picture
-- running past the cursor and lighting on its beat, one a second after the bar's first beat of rest.
local function picture(degree, number) return { "games/pictures/art/single/right_crotchet_" .. degree, number } end

return kit.picturesPastCursorVideo "WalkWithPictures" {
  pictures = { picture("do", "1"), picture("do", "1"), picture("soul", "5"), picture("soul", "5"), picture("la", "6"),
               picture("la", "6"), picture("soul", "5") },
  beat = 1, at = 1, length = 9,
}
