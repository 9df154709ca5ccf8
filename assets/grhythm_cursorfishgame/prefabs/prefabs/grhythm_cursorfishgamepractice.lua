-- The cursor-fish practice (type 47): the child strums each beat as it reaches the big fish.
return kit.fishPractice "GRhythm_CursorFishGamePractice" {}
