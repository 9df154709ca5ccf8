-- Paths and steps of the swap puzzle (game 44) that its scenarios share: the tiles, the clock and the swaps, and
-- a child's way of putting the picture together, one tile after another from the top left.
local swap = {}

local game = "GameShowScene/Host/ExchangePuzzlePre(Clone)"
swap.game = game
swap.area = game .. "/Content/PuzzleContent/PuzzleGroups"
swap.time = game .. "/Content/Top/Time/Text"
swap.steps = game .. "/Content/Top/Step/Text"
swap.complete = game .. "/CompletePanel"
swap.continue = game .. "/CompletePanel/Buttons/ContinueBtn"
swap.card = "GameShowScene/GameOverPanel/Card/Content"
swap.side = 3
function swap.tile(k) return swap.area .. "/Puzzle" .. k end

--- The grid cell (row, column, from the top left) a tile stands in now.
function swap.cellOf(k)
  local a, t = find(swap.area).rect, find(swap.tile(k)).rect
  local cw, ch = a[3] / swap.side, a[4] / swap.side
  local col = math.floor((t[1] - a[1]) / cw + 0.5)
  local row = math.floor((a[2] + a[4] - (t[2] + t[4])) / ch + 0.5)
  return row, col
end

--- The tile standing in a cell.
function swap.at(row, col)
  for k = 0, swap.side * swap.side - 1 do
    local r, c = swap.cellOf(k)
    if r == row and c == col then return k end
  end
end

--- Two neighbouring tiles tapped one after the other, and the swap let finish.
function swap.swap(a, b)
  tap(swap.tile(a))
  tap(swap.tile(b))
  wait(0.7)
end

--- Moves tile k home to its cell without disturbing the tiles before it: along its row while it is below its own
--- row, then up its column; or left along its own row.
function swap.bringHome(k)
  local homeRow, homeCol = k // swap.side, k % swap.side
  for _ = 1, 2 * swap.side do
    local r, c = swap.cellOf(k)
    if r == homeRow and c == homeCol then return end
    local nr, nc = r, c
    if r > homeRow and c ~= homeCol then nc = c + (homeCol > c and 1 or -1)
    elseif r > homeRow then nr = r - 1
    else nc = c - 1 end
    swap.swap(k, swap.at(nr, nc))
  end
  fail("tile " .. k .. " did not reach its cell")
end

--- The record the server got, once.
function swap.sent()
  waitUntil(function() return #requests("mini/upload_data/") > 0 end, 5, "the report of the round")
  local sent = requests("mini/upload_data/")
  expect(#sent == 1, "one report of the round, not " .. #sent)
  return sent[1]
end

return swap
