-- The cursor-fish demo (type 65): the big fish shows how the score is played, every beat right.
return kit.fishPractice "GRhythm_CursorFishDemoGamePractice" { demo = true }
