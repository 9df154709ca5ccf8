-- The rhythm bird game: the runner runs down the street under a score; a gem stands under every pulse, and the child
-- taps the street as each pulse reaches the cursor.
return kit.birdRhythmPage "RhythmBirdGameLayer" {}
