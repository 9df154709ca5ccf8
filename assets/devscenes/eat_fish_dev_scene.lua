-- The eat-fish game as a plain scene script, under a host of its own: the game fills the screen, the line at the
-- bottom shows what it reported.
return kit.gameHost "EatFishDev" { script = "EatFishDevScene" }
