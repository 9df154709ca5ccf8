-- Play the drum: the score runs over a stage, and the child strikes the drum as each note reaches the cursor.
return kit.birdRhythmPage "PlayDrumGameLayer" { drum = true }
