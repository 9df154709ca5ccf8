-- Steps of the drawn fingerboard's scenarios: choosing chords in the chord library with the fingerboard's entrance
-- slid in, choosing a mode, and holding the current chord's dots while the other hand strums.
local M = {}

M.shelf = "ChordLibraryScene"
M.entrance = M.shelf .. "/SimulateEntrance"
M.modes = M.shelf .. "/SimulateModes"
M.board = "SimulateFingerboard"
M.result = M.board .. "/result"

local left = M.shelf .. "/Left/"
local roots = { C = 0, D = 2, E = 4, F = 5, G = 7, A = 9 }
local qualities = { [""] = 0, m = 1 }

-- The chord library from its fingerboard card, on the ukulele, with the entrance slid in.
function M.openShelf()
  openCard("practice", "fingerboard")
  M.waitEntrance()
end

-- The chord library from its own card on the guitar, and the entrance slid in by its button.
function M.openGuitarLibrary()
  openCard("practice", "chords")
  waitUntil(function() return visible(M.shelf .. "/Panel/ChordPanel/Results/Fingerboard") end, 15, "the chord library")
  local guide = find(M.shelf .. "/Guide/Ok")
  if guide and guide.visible then tap(M.shelf .. "/Guide/Ok") end
  tap(M.shelf .. "/Panel/ChordPanel/Results/Fingerboard")
  M.waitEntrance()
end

function M.waitEntrance()
  waitUntil(function() return visible(M.entrance .. "/ok") end, 15, "the entrance")
  wait(1)
end

-- Chooses each named chord (a root and major or minor) in the library and taps its first fingering, in order.
function M.pick(names)
  for _, name in ipairs(names) do
    local root, quality = name:match("^(%u)(m?)$")
    if not roots[root] then fail("no chord " .. name) end
    local r = left .. "Roots/Viewport/Content/" .. roots[root]
    reveal(r, left .. "Roots", { 0, roots[root] > 4 and 300 or -300 })
    tap(r)
    tap(left .. "Qualities/Viewport/Content/" .. qualities[quality])
    wait(0.3)
    expectText(M.shelf .. "/Panel/ChordPanel/Results/chordNameText", name)
    tap(M.shelf .. "/Panel/ChordPanel/Results/List/Viewport/Content/00")
    wait(0.3)
  end
end

-- The entrance's items in the order shown, left to right.
function M.listed()
  local out = {}
  local content = find(M.entrance .. "/list/content")
  for _, name in ipairs(content and content.childNames or {}) do
    local path = M.entrance .. "/list/content/" .. name
    if visible(path) then out[#out + 1] = path end
  end
  table.sort(out, function(a, b) return find(a).rect[1] < find(b).rect[1] end)
  return out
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
