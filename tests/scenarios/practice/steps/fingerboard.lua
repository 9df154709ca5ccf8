-- Steps of the drawn fingerboard's scenarios: choosing chords on the fingerboard's shelf, choosing a mode, and
-- holding the current chord's dots while the other hand strums.
local M = {}

M.shelf = "FingerboardChords"
M.entrance = M.shelf .. "/SimulateEntrance"
M.modes = M.shelf .. "/SimulateModes"
M.board = "SimulateFingerboard"
M.result = M.board .. "/result"

local shelfNames = { "C", "Am", "F", "G", "Dm", "Em", "A", "D" }

-- The shelf from the home screen, on the ukulele.
function M.openShelf()
  openCard("practice", "fingerboard")
  waitUntil(M.shelf .. "/Shelf/Chord0", 15, "the chord shelf")
  wait(1)
end

-- Taps the named chords on the shelf, in order.
function M.pick(names)
  for _, name in ipairs(names) do
    local at
    for i, n in ipairs(shelfNames) do if n == name then at = i - 1 end end
    if not at then fail("no chord " .. name .. " on the shelf") end
    tap(M.shelf .. "/Shelf/Chord" .. at)
    wait(0.2)
  end
end

-- OK, then a mode ("freedom" or "fixation"), then start.
function M.start(mode)
  tap(M.entrance .. "/ok")
  waitUntil(M.modes .. "/card/" .. mode, 5, "the mode panel")
  tap(M.modes .. "/card/" .. mode)
  wait(0.2)
  tap(M.modes .. "/card/ok")
  waitUntil(M.board .. "/band/strip", 15, "the fingerboard")
  wait(1.5)
end

-- The current chord's dots.
function M.dots()
  local out = {}
  local points = find(M.board .. "/points")
  for _, name in ipairs(points and points.childNames or {}) do
    if name:sub(1, 3) == "dot" and visible(M.board .. "/points/" .. name) then
      out[#out + 1] = M.board .. "/points/" .. name
    end
  end
  return out
end

-- Holds every dot of the current chord for `seconds` while the other hand strums down the strum pad.
function M.holdAndStrum(seconds)
  local dots = M.dots()
  expect(#dots > 0, "the chord shows its dots")
  local r = find(M.board .. "/strum").rect
  local x = r[1] + r[3] * 0.5
  press(dots, seconds or 0.6, { { x, r[2] + r[4] - 4 }, { x, r[2] + 4 }, after = 0.15, over = 0.3 })
  return #dots
end

-- The blocks on the strip now, by their names.
function M.blocks()
  local out = {}
  local content = find(M.board .. "/band/strip/content")
  for _, name in ipairs(content and content.childNames or {}) do
    if visible(M.board .. "/band/strip/content/" .. name) then out[#out + 1] = name end
  end
  return out
end

-- The letter of the grade picture shown, in lower case ("a" for "Result/A").
function M.grade()
  local name = tostring(find(M.result .. "/card/gradeHolder/grade").sprite):lower()
  return name:match("result/(%a)%.svg") or name
end

return M
