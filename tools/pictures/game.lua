-- The note balance mid-play (started with --game 4): a ball on the right pan, the scale tipped.
local game = "GameShowScene/Host/GAnswer_BalanceGame(Clone)/"
local pan = game .. "BalancePole/RightPan/discright"
local function ball(i) return game .. "Alldasheds/dashedBG" .. i .. "/dashedBG" .. i end

step "the first round, one ball on the pan"
waitUntil(ball(1), 15, "the free balls")
wait(1.5)
drag(ball(3), pan, 0.4)
wait(1.5)
screenshot "game.png"
