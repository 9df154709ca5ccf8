-- The older tuner's ukulele head, drawn smaller: four pegs, two a side, each with the button of its string (A, E, C,
-- G).
return kit.tunerHead "UkuleleModel" { instrument = "ukulele", scale = { 0.6, 0.6, 1 } }
