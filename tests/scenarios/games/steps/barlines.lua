-- The picture bar-line games: a finger takes each bar line from the tray and lets it go over an area of the score.
local barlines = {}

function barlines.game(root) return "GameShowScene/Host/" .. root .. "(Clone)/" end

--- Drags bar line `line` onto area `hint` of the picture: the finger lets go a little below the area's middle, as the
--- bar rides above the finger.
function barlines.place(game, line, hint)
  local r = find(game .. "staveObj/hint" .. hint).rect
  drag(game .. "lineContainer/line" .. line .. "/line", { r[1] + r[3] / 2, r[2] + r[4] / 2 - 30 }, 0.4)
  wait(0.3)
end

--- Waits for a question's picture and its areas.
function barlines.question(game, areas)
  waitUntil(function() return exists(game .. "staveObj/hint" .. (areas - 1)) end, 15, "the score picture and its areas")
  wait(0.5)
end

--- The end card's text, once it shows.
function barlines.endCard(timeout)
  waitUntil("GameShowScene/GameOverPanel/Card/Content", timeout or 10, "the end card")
  return text("GameShowScene/GameOverPanel/Card/Content")
end

return barlines
