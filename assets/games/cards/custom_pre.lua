-- A stage of the card game: its cards are its only children, the top of the pile last.
return panel "CustomPre" { y = -30, size = { 340, 430 } }
