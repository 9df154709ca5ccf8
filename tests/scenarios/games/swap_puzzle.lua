-- options: --game 44
-- The swap puzzle: the rainbow and the drum cut into nine tiles and shuffled. A tile tapped twice is picked and let
-- go; a tile and one that is not its neighbour make no swap; then the child puts the picture together tile by tile.
-- The splash, the finished picture with the time and the swaps, and continue: the record posted is status 0 with
-- the swaps made, and the end card says so.
local endings = require "steps.endings"
local swap = require "steps.swap_puzzle"
local looks = require "steps.looks"

step "nine shuffled tiles, the clock and no swap yet"
waitUntil(function() return exists(swap.tile(8)) and find(swap.tile(8) .. "/Image").picture end, 15, "the tiles")
wait(4)
expectText(swap.steps, "0")
local home = 0
for k = 0, 8 do
  local r, c = swap.cellOf(k)
  if r == k // 3 and c == k % 3 then home = home + 1 end
end
expect(home < 9, "the tiles are shuffled")
looks.check "swap_puzzle_start"
screenshot "swap_puzzle_start.png"

step "a tile tapped twice is let go; a far tile makes no swap"
local a = swap.at(0, 0)
tap(swap.tile(a))
expect(visible(swap.tile(a) .. "/Select"), "the tile is picked")
tap(swap.tile(a))
expect(not visible(swap.tile(a) .. "/Select"), "and let go")
tap(swap.tile(swap.at(0, 0)))
tap(swap.tile(swap.at(2, 2)))
wait(0.7)
expectText(swap.steps, "0")
expect(visible(swap.tile(swap.at(2, 2)) .. "/Select"), "the far tile is picked instead")
tap(swap.tile(swap.at(2, 2)))

step "the picture put together, tile by tile"
for k = 0, 3 do swap.bringHome(k) end
looks.check "swap_puzzle_mid"
screenshot "swap_puzzle_mid.png"
for k = 4, 8 do
  if exists(swap.complete) and visible(swap.complete) then break end
  swap.bringHome(k)
end
local steps = tonumber(text(swap.steps))
expect(steps and steps > 0, "swaps were counted: " .. tostring(text(swap.steps)))

step "the finished picture, the time and the swaps; continue"
waitUntil(function() return visible(swap.complete) end, 5, "the finished picture")
expectText(swap.complete .. "/Content/Step/Text", tostring(steps))
looks.check "swap_puzzle_complete"
screenshot "swap_puzzle_complete.png"
expect(#requests("mini/upload_data/") == 0, "nothing is posted before continue")
tap(swap.continue)
waitUntil(swap.card, 10, "the end card")
local sent = endings.check(44, "won")
expect(sent:find('"completed_status":"0"', 1, true), "passed: " .. sent)
expect(sent:find('\\"Use_Step\\":' .. steps .. ',\\"percentage\\":0,', 1, true), "the record: " .. sent)
expect(text(swap.card):find("拼好了！一共换了" .. steps .. "次", 1, true), "the card: " .. tostring(text(swap.card)))
wait(2)
looks.check "swap_puzzle_end"
screenshot "swap_puzzle_end.png"
