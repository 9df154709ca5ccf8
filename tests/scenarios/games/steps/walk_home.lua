-- Paths and steps of the walk-home quiz (games 55 and 66) that its scenarios share: Lolo's road above, the answer
-- cards below it, the question's speaker at the left.
local walkHome = {}

--- The game's paths under the game show, for the template root `root` ("PanelLoloGoHome").
function walkHome.at(root)
  local game = "GameShowScene/Host/" .. root .. "(Clone)"
  local area = game .. "/Background/GameArea"
  local content = area .. "/PanelRoad/Viewport/Content"
  return {
    game = game,
    options = area .. "/PanelOptions",
    card = function(i) return area .. "/PanelOptions/Option" .. i end,
    stone = function(i) return content .. "/Stone" .. i end,
    lolo = content .. "/Lolo",
    home = content .. "/PanelHome/ImageHome",
    flag = content .. "/PanelHome/ImageRedFlag",
    replay = game .. "/Background/PanelWidget/ButtonReplay",
    score = game .. "/Background/PanelWidget/PanelScore/Text",
    message = game .. "/Background/PanelWidget/PanelMessage/Text",
  }
end

--- Waits for a question of `count` cards to be on show, laid out.
function walkHome.question(p, count, timeout)
  waitUntil(function()
    return exists(p.card(count - 1)) and visible(p.card(count - 1)) and not exists(p.card(count))
  end, timeout or 15, "a question of " .. count .. " cards")
  wait(0.5)
end

--- Taps card `i` and waits for what follows.
function walkHome.answer(p, i)
  tap(p.card(i))
  wait(0.3)
end

--- How many times a sound whose name holds `name` was played.
walkHome.played = require("steps.choice").played

--- The stone of question `i` has been laid: fully drawn.
function walkHome.laid(p, i)
  local c = find(p.stone(i)).color or ""
  return c:sub(-2) == "FF"
end

return walkHome
