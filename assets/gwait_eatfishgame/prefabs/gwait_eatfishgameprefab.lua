-- The eat-fish mini-game: the child's sound sends the small fish into the conch before the big fish reaches them.
return kit.eatFishScene "GWait_EatFishGamePrefab" { script = "GWait_EatFishGame" }
