-- The nine-grid game: a finger carries each picture tile from the tray onto the cell of its pair.
local ninegrid = {}

ninegrid.game = "GameShowScene/Host/GAnswer_NinePlaceGame(Clone)/"
ninegrid.next = ninegrid.game .. "next"

--- The path of a board made from `file` ("game1", "game2").
function ninegrid.board(file) return ninegrid.game .. "BGImg/" .. file .. "(Clone)" end

--- The path of the tile of pair `pair` on a board, in whichever slot the shuffle put it; nil when it is in none.
function ninegrid.tile(board, pair, cells)
  for p = 0, cells - 1 do
    local at = board .. "/slot" .. p .. "/" .. pair
    if exists(at) then return at end
  end
end

--- Waits until a board shows with every tile's picture.
function ninegrid.shown(board, pairs, cells)
  waitUntil(function()
    if not visible(board) then return false end
    for j = 0, pairs - 1 do
      local t = ninegrid.tile(board, j, cells)
      if not t or not find(t .. "/picture").picture then return false end
    end
    return true
  end, 20, "the board and its tiles")
  wait(0.3)
end

--- Carries the tile of pair `pair` onto cell `cell` and lets it go there.
function ninegrid.carry(board, pair, cell, cells)
  local t = ninegrid.tile(board, pair, cells)
  expect(t, "tile " .. pair .. " waits in the tray")
  drag(t, board .. "/_" .. cell, 0.4)
  wait(0.4)
end

--- Carries every tile onto its own cell.
function ninegrid.matchAll(board, pairs, cells)
  for j = 0, pairs - 1 do ninegrid.carry(board, j, j, cells) end
end

return ninegrid
