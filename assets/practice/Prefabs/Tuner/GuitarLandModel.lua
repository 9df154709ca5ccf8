-- The guitar's head: six pegs, three a side, each with the button of its string; the strings' highlight lines run
-- down the neck. String 1 is the thinnest (high E), string 6 the thickest (low E).
return kit.tunerHead "GuitarLandModel" { instrument = "guitar" }
