-- The ukulele's head: four pegs, two a side, each with the button of its string; the strings' highlight lines run
-- down the neck. The buttons go A (string 1), E, C, G, as the strings are tuned.
return kit.tunerHead "UkuleleLandModel" { instrument = "ukulele" }
