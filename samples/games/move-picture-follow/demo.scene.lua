-- The demonstration of the picture strip: the first line of "Twinkle, Twinkle, Little Star" played by a hand on
-- the keys, each key on its beat as its picture reaches the cursor below, one a second after the bar's first beat
-- of rest. The strip runs high on this screen: the keys stand in the band between the game's top bar (its switch's
-- word and the camera's small picture end 160 below the top) and the strip's cards (from 295 below the top).
return kit.handOnKeysVideo "MovePictureDemo" {
  notes = { "do", "do", "soul", "soul", "la", "la", "soul" },
  beat = 1, at = 1, band = { 88, 206 },
}
