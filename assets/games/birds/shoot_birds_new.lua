-- Shoot the birds, the newer page: the same meadow and cannon, with the newer rules of time and points.
return kit.birdShootPage "ShotDownBirdGameLayer_new" { layer = "BirdGameLayer_new", touch = "BGTouch_new" }
