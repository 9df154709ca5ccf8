-- Shoot the birds: each note of the score brings a monster along the staff; when it stops at the cannon, shoot the
-- candy bullet of its note's number.
return kit.birdShootPage "ShotDownBirdGameLayer" { layer = "BirdGameLayer", touch = "BGTouch" }
