-- The older bounce game under a host of its own: the game fills the screen, the line at the bottom shows what it
-- reported (it reports when the child plays again or goes on).
return kit.gameHost "BounceDev" { script = "BounceDevScene" }
