-- options: --game 44
-- The swap puzzle put together and left by the back button from its finished picture rather than by "继续": the
-- picture was done, so the run is recorded all the same, once, as "继续" would have recorded it (passed), and the
-- child comes home with no card over it.
local endings = require "steps.endings"
local swap = require "steps.swap_puzzle"

step "the picture put together"
waitUntil(function() return exists(swap.tile(8)) and find(swap.tile(8) .. "/Image").picture end, 15, "the tiles")
wait(4)
for k = 0, 8 do
  if exists(swap.complete) and visible(swap.complete) then break end
  swap.bringHome(k)
end
waitUntil(function() return visible(swap.complete) end, 5, "the finished picture")
wait(1)
endings.leftWaiting("picture", { { '"completed_status":"0"', 'passed, as "继续" reports it' } })
