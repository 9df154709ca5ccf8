-- options: --game 49
-- The eat-fish game, a cry and then quiet: the child's one short sound sets the shoal off towards the conch, but the
-- fish wander back once it is quiet again and the big fish eats them. A fish is saved only once it is in the conch:
-- the run is lost, and the card says every fish was eaten.
local endings = require "steps.endings"
local game = "GameShowScene/Host/GWait_EatFishGamePrefab(Clone)/"

step "one short cry as the game opens, then quiet"
sing "C4:0.3"
waitUntil(game .. "small/fish6", 10, "the shoal")

step "the big fish eats every fish: lost"
waitUntil("GameShowScene/GameOverPanel/Card/Content", 60, "the game's own card")
endings.check(49, "lost")
local words = text("GameShowScene/GameOverPanel/Card/Content")
expect(words:find("大鱼吃掉了6条小鱼", 1, true), "the card says the fish were eaten: " .. words)
screenshot "eat-fish-cried.png"
