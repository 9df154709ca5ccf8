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

local function straight(balls)
  for i, b in ipairs(balls) do
    if i > 1 then wait(1.5) end
    drag(ball(b), pan, 0.4)
  end
end

local function nextRound()
  waitUntil(game .. "NextGame", 6, "the next button")
  tap(game .. "NextGame")
  wait(1)
  waitUntil(ball(5), 5, "the round's balls")
  wait(1.5)
end

step "the first round: the clock runs out once, then two eighths balance the quarter"
waitUntil(ball(5), 15, "the free balls")
waitUntil(function() return #toasts("现在你开始吧") >= 2 end, 60, "a chance lost and the round again")
wait(1.5)
straight { 2, 4 }

step "the second round: the dotted half is too heavy, taken off, and two quarters balance the half"
nextRound()
local home = find(ball(2)).rect
drag(ball(2), pan, 0.4)
wait(2)
local at = seated("dashedBG2")
expect(at ~= nil, "the dotted half lies on the pan")
drag(at, { home[1] + home[3] / 2, home[2] + home[4] / 2 }, 0.4)
wait(2)
expect(seated("dashedBG2") == nil, "the dotted half is back in the tray")
straight { 1, 3 }

step "the last three rounds, straight"
nextRound()
straight { 2, 4 }
nextRound()
straight { 2, 3, 5 }
nextRound()
straight { 1, 3, 4 }
waitUntil("GameShowScene/GameOverPanel/Card/Content", 8, "the result")
screenshot "balance-tried.png"
local sent = endings.check(4, "tried")
expect(sent:find('"raw":"{\\"resultArr\\":[1,1,1,1,1],', 1, true), "every round balanced: " .. sent)
