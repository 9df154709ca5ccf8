-- The learn-stave games: the windows of the sprites' notes on a staff, and the lamps of the lamp game.
local learnstave = {}

function learnstave.game(root, scene) return (scene or "GameShowScene/Host/") .. root .. "(Clone)/" end

--- The window of slot `slot` (its name is its number once in use).
function learnstave.window(game, slot) return game .. "BGImg/windowTrans/room" .. slot .. "/" .. slot end

--- Waits until the sprites stand ready.
function learnstave.ready(game, sprites)
  waitUntil(function() return find(game .. "BGImg/spriteTrans") and find(game .. "BGImg/spriteTrans").children == sprites end,
            15, "the sprites")
  wait(0.5)
end

--- Carries the lamp of home slot `home` onto target `target` of the staff of `mode`.
function learnstave.lamp(game, mode, home, target)
  local staff = game .. "BGImg/game" .. mode .. "/"
  local r = find(staff .. target).rect
  drag(staff .. home .. "/lamp", { r[1] + r[3] / 2, r[2] + r[4] / 2 }, 0.5)
  wait(0.4)
end

--- Opens the whole staff (mode 1) from its card and waits for its lamps; gives the staff's path.
function learnstave.openStaff(game)
  local staff = game .. "BGImg/game1/"
  step "open the whole staff from its card"
  openCard("games", "stave-lamps-staff")
  waitUntil(staff .. "line5/lamp", 20, "the lamps")
  wait(1)
  return staff
end

--- The end card's text, once it shows.
function learnstave.endCard(timeout)
  waitUntil("GameShowScene/GameOverPanel/Card/Content", timeout or 10, "the end card")
  return text("GameShowScene/GameOverPanel/Card/Content")
end

return learnstave
