-- options: --game 4
-- The note balance, every round balanced but by trying: the first round only after its clock ran out once, the
-- second after a ball too heavy was taken off again. Reaching the end is not knowing: the card says what went wrong,
-- without praise, and the run is posted as lost.
local endings = require "steps.endings"
local game = "GameShowScene/Host/GAnswer_BalanceGame(Clone)/"
local pan = game .. "BalancePole/RightPan/discright"
local function ball(i) return game .. "Alldasheds/dashedBG" .. i .. "/dashedBG" .. i end

-- The ball of that name where it lies on the right pan.
local function seated(name)
  for _, t in ipairs(__touchables()) do
    if t.path:find("RightPan", 1, true) and t.path:sub(-#name - 1) == "/" .. name then return { t.x, t.y } end
  end
end

step "the first round: the clock runs out once, then two quarter notes balance the half"
waitUntil(ball(1), 15, "the free balls")
waitUntil(function() return #toasts("现在你开始吧") >= 2 end, 60, "a chance lost and the round again")
wait(1.5)
drag(ball(1), pan, 0.4)
wait(1.5)
drag(ball(2), pan, 0.4)
waitUntil(game .. "NextGame", 6, "the next button")
tap(game .. "NextGame")

step "the second round: the whole note is too heavy, taken off, and the half balances"
waitUntil(ball(4), 5, "the second round's balls")
wait(1.5)
local home = find(ball(3)).rect
drag(ball(3), pan, 0.4)
wait(2)
local at = seated("dashedBG3")
expect(at ~= nil, "the whole note lies on the pan")
drag(at, { home[1] + home[3] / 2, home[2] + home[4] / 2 }, 0.4)
wait(2)
expect(seated("dashedBG3") == nil, "the whole note is back in the tray")
drag(ball(4), pan, 0.4)
waitUntil(game .. "NextGame", 6, "the next button")
tap(game .. "NextGame")

step "the last round, straight: a dotted half and a quarter balance the whole"
waitUntil(ball(5), 5, "the last round's balls")
wait(1.5)
drag(ball(2), pan, 0.4)
wait(1.5)
drag(ball(3), pan, 0.4)
waitUntil("GameShowScene/GameOverPanel/Card/Content", 8, "the result")
screenshot "balance-tried.png"
local sent = endings.check(4, "tried")
expect(sent:find('"raw":"{\\"resultArr\\":[1,1,1],', 1, true), "every round balanced: " .. sent)
