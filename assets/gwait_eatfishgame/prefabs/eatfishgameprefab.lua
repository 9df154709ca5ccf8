-- The eat-fish game as a plain scene script, for hosts that make it themselves.
return kit.eatFishScene "EatFishGamePrefab" { script = "EatFishGameMain" }
