-- The chord game panel of the song path, as its screen puts it in.
return kit.chordGamePanel "PracticeGamePanel" { path = "" }
