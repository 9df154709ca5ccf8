-- Shoot the birds, the newer page: the same meadow and cannon, with the newer rules of time and points; in its
-- experience game the monsters carry candies and the bullets are candies of the same colours.
return kit.birdShootPage "ShotDownBirdGameLayer_new" { layer = "BirdGameLayer_new", touch = "BGTouch_new", experience = true }
