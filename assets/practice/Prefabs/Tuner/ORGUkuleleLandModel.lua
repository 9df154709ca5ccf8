-- The ukulele of the organisation editions, the one lessons use: four pegs, two a side, each with the button of
-- its string; the strings' highlight lines run down the neck. The buttons go A (string 1), E, C, G.
return kit.tunerHead "ORGUkuleleLandModel" { instrument = "ukulele" }
