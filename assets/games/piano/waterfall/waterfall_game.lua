-- The keyboard waterfall (type 116): the curtain rises on its music, the notes of a two-handed score fall onto the
-- keys C3 to C5, the child plays each on the screen keys or on a real piano, and the curtain falls on the end music.
return kit.pianoWaterfall "GRhythm_PianoWaterfallFlowGamePrefab" {}
