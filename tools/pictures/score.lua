-- The staff practice while "Hot Cross Buns" is played to it, the notes coloured as they are judged.
local s = "MusicalNotationScene"

step "play along"
openCard("practice", "staff-play")
waitUntil(s .. "/TopBar/Buttons/PlayButton", 20, "the practice screen")
frames(3)
tap(s .. "/TopBar/Buttons/PlayButton")
play "-:2 B4:0.5 A4:0.5 G4:1 B4:0.5 C5:0.5 G4:1"
screenshot "score.png"
