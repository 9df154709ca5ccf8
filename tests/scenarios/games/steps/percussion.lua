-- The falling-note games (hand-catch-monster, body percussion, rhythm drum): notes fall in lanes towards a judge
-- height; the child presses (or lets go of) the lane's button as a note gets there.
local looks = require "steps.looks"
local percussion = {}

function percussion.game(root) return "GameShowScene/Host/" .. root .. "(Clone)/" end

percussion.card = "GameShowScene/GameOverPanel/Card/Content"

local function centre(r) return r[1] + r[3] / 2, r[2] + r[4] / 2 end

--- Plays along until the end card shows: each note that comes down to `lineY` (design units from the bottom) is
--- pressed on the lane under it, unless `play.skip(n)` says to let note n (counted from 1) pass. `play.wrongAt`
--- presses lane 1 once, on nothing, after that many notes; `play.shot` takes the mid-play screenshot after half the
--- notes; `play.seen(path)` is told of each note as it comes down. Gives how many notes were pressed and how many came.
function percussion.play(game, play)
  local container = game .. play.container .. "/"
  local seen, came, pressed = {}, 0, 0
  local deadline = now() + (play.seconds or 40)
  while not visible(percussion.card) do
    if now() > deadline then fail("the end card did not come") end
    local box = find(game .. play.container)
    for _, name in ipairs(box and box.childNames or {}) do
      local note = find(container .. name)
      if not seen[name] and note and note.visible and note.rect then
        local x, y = centre(note.rect)
        if y <= play.lineY + 6 then
          seen[name] = true
          came = came + 1
          if play.seen then play.seen(container .. name) end
          local lane, best = nil, 1e9
          for _, path in ipairs(play.lanes) do
            local lx = centre(find(game .. path).rect)
            if math.abs(lx - x) < best then lane, best = path, math.abs(lx - x) end
          end
          if not (play.skip and play.skip(came)) then
            tap(game .. lane)
            pressed = pressed + 1
          end
          if play.wrongAt == came then
            wait(0.25)
            tap(game .. play.lanes[1])
          end
          if play.shot and came == play.shot.after then
            looks.check(play.shot.name)
            screenshot(play.shot.name .. ".png")
          end
        end
      end
    end
    frames(1)
  end
  return pressed, came
end

--- Waits for the first note, then looks at the start of play.
function percussion.start(game, container, shot)
  waitUntil(function() local b = find(game .. container) return b and b.children > 0 end, 30, "the first note")
  wait(0.3)
  looks.check(shot)
  screenshot(shot .. ".png")
end

--- The end card's words, once it has faded in.
function percussion.endCard(shot)
  waitUntil(percussion.card, 15, "the end card")
  wait(2)
  looks.check(shot)
  screenshot(shot .. ".png")
  return text(percussion.card)
end

return percussion
