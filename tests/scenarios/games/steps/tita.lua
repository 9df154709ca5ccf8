-- Playing the ti-ta ball over "Ti Ta Walk": a bar for the ball to drop in, then eighteen tiles: ta ta ti ti ta |
-- ti ti ti ti ta-a | ta (rest) ti ti ta | ta-a-a (rest) | ta-a-a-a.
local looks = require "steps.looks"
local tita = {}

tita.game = "GameShowScene/Host/TiTaGamePrefab(Clone)/"
tita.panel = tita.game .. "ResultPanel/"
tita.tiles = 18
tita.rests = { [11] = true, [16] = true }

function tita.tile(i) return tita.game .. "Content/NodeContent/Node_" .. i end

--- Opens the game from its card and waits for the row to be laid out.
function tita.open()
  openCard("games", "tita-ball")
  waitUntil(function() return exists(tita.tile(tita.tiles - 1)) end, 20, "the row of tiles")
end

local function rect(path)
  local n = find(path)
  return n and n.rect
end

--- Taps each sounding tile as the rolling ball reaches its left edge; a screenshot half way.
function tita.tapAll(shot)
  local ball = tita.game .. "Content/BallObj/Ball"
  for i = 0, tita.tiles - 1 do
    if not tita.rests[i] then
      waitUntil(function()
        local b, t = rect(ball), rect(tita.tile(i))
        return b and t and b[1] + b[3] / 2 >= t[1] - 12
      end, 30, "the ball at tile " .. i)
      tap(tita.tile(i))
      if i == 9 then
        looks.check(shot .. "-playing")
        screenshot(shot .. "-playing.png")
      end
    end
  end
end

--- Waits for the panel once the ball has rolled out.
function tita.result()
  waitUntil(function() return visible(tita.panel .. "Content/Middle/CorrectRateTxt") end, 30, "the result panel")
end

return tita
