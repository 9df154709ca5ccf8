-- Singing birds: two birds sit on the staff; sing each one's note (or the same note an octave lower) and it flies off.
return kit.birdSingPage "TwoBirdGameLayer" { mode = "twoBirdGame" }
