-- The older tuner's guitar head, drawn smaller: six pegs, three a side, each with the button of its string.
return kit.tunerHead "GuitarModel" { instrument = "guitar", scale = { 0.6, 0.6, 1 } }
