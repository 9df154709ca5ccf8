-- The demonstration of the picture strip: the first line of "Twinkle, Twinkle, Little Star" played by a hand on
-- the keys, each key on its beat as its picture reaches the cursor below, one a second after the bar's first beat
-- of rest.
return kit.handOnKeysVideo "MovePictureDemo" {
  notes = { "do", "do", "soul", "soul", "la", "la", "soul" },
  beat = 1, at = 1,
}
