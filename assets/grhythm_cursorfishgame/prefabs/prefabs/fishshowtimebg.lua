-- The count-down before a run.
return kit.fishCountdown "FIshShowTimeBG" {}
