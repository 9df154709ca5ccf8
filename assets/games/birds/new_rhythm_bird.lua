-- The new rhythm bird game: the score runs along the top of a street; a gem hangs under every pulse, and the child
-- taps anywhere in time with the pulses to catch them.
return kit.birdRhythmPage "NewRhythmBirdGameLayer" { gems = true }
