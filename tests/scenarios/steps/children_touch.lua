-- More children who touch the screen in ways of their own, each held through the whole game and to the restless
-- child's rule (steps/children.lua): none of them plays the game, so none may pass it, get three stars or be praised.
-- Each is played by a walk of its own, `games/children_more_*.lua`:
--
-- - `lastChoice` always taps the last thing it can touch, in reading order, and `middleChoice` the one in the middle;
-- - `doubleTapper` taps each thing twice in quick succession, as a child who taps a picture as it would open a file;
-- - `threeFingers` puts three fingers down at once, each somewhere at random;
-- - `longPresser` holds each touch down for one to two seconds;
-- - `slowTapper` taps now and then, every two and a half to four seconds, never in time;
-- - `edgeTapper` taps only along the screen's edges and in its corners, wherever no way out or pause is;
-- - `dropOnOther` drags each thing it can touch onto another one, chosen at random;
-- - `glissando` slides one finger over everything that can be touched, along the row and back;
-- - `scribbler` scribbles: a finger put down on a thing or in the play area and drawn about in zigzags, as a child
--   draws on the screen;
-- - `dropAnywhere` carries a thing at random to a place it sees at random (another thing, a picture, a point along
--   a wide one, a point of the play area), fast or slow, and lets go there.
--
-- They are general, as the others are: none knows a game; what they build on is the walk's `children.kit`.
local children = require "steps.children"

local kit = children.kit
local ended, deadlineFor, playThings, seeded = kit.ended, kit.deadlineFor, kit.playThings, kit.seeded
local inReadingOrder, gridPoint, somewhere = kit.inReadingOrder, kit.gridPoint, kit.somewhere

-- The same pick among what can be touched, in reading order, every 0.8 s; a point of the play area while
-- nothing can be touched.
local function alwaysPicks(pick)
  return function(start)
    local deadline = deadlineFor(start)
    local n = 0
    while not ended(start) and now() < deadline do
      local things = inReadingOrder(playThings())
      if #things > 0 then
        local t = things[pick(#things)]
        __tap(t.x, t.y)
      else
        __tap(gridPoint(n))
      end
      n = n + 1
      wait(0.8)
    end
  end
end

-- Two quick taps on the same spot, each thing in turn and a point of the play area between, with a pause after.
local doubleTapGap = 0.12
local function doubleTapper(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  local n, onThing = 0, 0
  while not ended(start) and now() < deadline do
    local things = n % 2 == 0 and inReadingOrder(playThings()) or {}
    local x, y
    if #things > 0 then
      local t = things[onThing % #things + 1]
      onThing = onThing + 1
      x, y = t.x, t.y
    else
      x, y = gridPoint(n // 2)
    end
    __tap(x, y)
    wait(doubleTapGap)
    __tap(x, y)
    n = n + 1
    wait(0.5 + roll(7) / 10)
  end
end

-- Three fingers down together, each on a thing or a point at random, lifted together a moment later.
local function threeFingers(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do
    local things = playThings()
    local points = {}
    for _ = 1, 3 do points[#points + 1] = { somewhere(roll, things) } end
    __press(points, 0.1 + roll(3) / 10)
    wait(0.4 + roll(10) / 10)
  end
end

-- Each touch held one to two seconds, on a thing or a point at random.
local function longPresser(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do
    local x, y = somewhere(roll, playThings())
    local seconds = 1 + roll(11) / 10
    start.held = start.held or {}
    start.held[#start.held + 1] = { from = now(), to = now() + seconds }
    __hold(x, y, seconds)
    while __busy() and not ended(start) do wait(0.2) end
    wait(0.2 + roll(6) / 10)
  end
end

-- A tap every 2.5 to 4 s, never the same wait twice in a row, on a thing or a point at random.
local function slowTapper(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do
    __tap(somewhere(roll, playThings()))
    wait(2.5 + roll(16) / 10)
  end
end

-- The rectangles of every way out and of the pause on the screen now.
local function waysOut()
  local outs = {}
  for _, t in ipairs(__touchables()) do
    if not kit.isPlayThing(t) then
      local shape = find(t.path)
      local r = shape and shape.rect
      if r then outs[#outs + 1] = r end
    end
  end
  return outs
end

-- Whether a point lies a finger's width clear of each of `outs`.
local clearOfWayOut = 30
local function clearOf(outs, x, y)
  for _, r in ipairs(outs) do
    if x > r[1] - clearOfWayOut and x < r[1] + r[3] + clearOfWayOut and y > r[2] - clearOfWayOut
        and y < r[2] + r[4] + clearOfWayOut then
      return false
    end
  end
  return true
end

-- Points along the screen's four edges, a finger's width in, the corners among them, save those on or near a way
-- out or the pause (a child at the edge does not leave the game on purpose).
local edgeInset, edgeEvery = 30, 90
local function edgePoints()
  local size = screenSize()
  local w, h = size[1], size[2]
  local outs = waysOut()
  local points = {}
  local function add(x, y) if clearOf(outs, x, y) then points[#points + 1] = { x, y } end end
  for x = edgeInset, w - edgeInset, edgeEvery do
    add(x, edgeInset)
    add(x, h - edgeInset)
  end
  for y = edgeInset + edgeEvery, h - edgeInset - edgeEvery, edgeEvery do
    add(edgeInset, y)
    add(w - edgeInset, y)
  end
  add(w - edgeInset, edgeInset)
  add(w - edgeInset, h - edgeInset)
  add(edgeInset, h - edgeInset)
  return points
end
local function edgeTapper(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do
    local points = edgePoints()
    if #points > 0 then
      local p = points[roll(#points) + 1]
      __tap(p[1], p[2])
    end
    wait(0.4 + roll(7) / 10)
  end
end

-- Each thing in reading order dragged onto another thing chosen at random (onto a point of the play area when it
-- is the only one), and let go there.
local function dropOnOther(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  local n = 0
  while not ended(start) and now() < deadline do
    local things = inReadingOrder(playThings())
    if #things > 0 then
      local i = n % #things + 1
      local from = things[i]
      local tx, ty
      if #things > 1 then
        local j = roll(#things - 1) + 1
        if j >= i then j = j + 1 end
        tx, ty = things[j].x, things[j].y
      else
        tx, ty = gridPoint(roll(15))
      end
      __drag(from.x, from.y, tx, ty, 0.3 + roll(5) / 10)
      while __busy() and not ended(start) do wait(0.2) end
    else
      wait(0.5)
    end
    n = n + 1
    wait(0.3 + roll(7) / 10)
  end
end

-- One finger slid over everything that can be touched, in reading order and back the other way in turn, as a
-- hand runs along a row of keys or bells, and lifted at the end of the row.
local glissandoStep = 0.12
local function glissando(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  local n = 0
  while not ended(start) and now() < deadline do
    local things = inReadingOrder(playThings())
    local points = {}
    for i = 1, #things do
      local t = things[n % 2 == 0 and i or #things - i + 1]
      points[#points + 1] = { t.x, t.y }
    end
    if #points < 2 then
      for k = 0, 4 do points[#points + 1] = { gridPoint(n % 3 * 5 + k) } end
    end
    __path(points, glissandoStep * #points)
    while __busy() and not ended(start) do wait(0.2) end
    n = n + 1
    wait(0.3 + roll(8) / 10)
  end
end

-- A scribble: the finger goes down on a thing or a point of the play area at random and is drawn through five to
-- fourteen points about it, up to a few hundred units away (none on a way out, the pause or past the screen's
-- edge), in a third of a second to two seconds, and lifted; a short pause, and the next.
local scribbleMargin = 20
local function scribbler(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  local size = screenSize()
  while not ended(start) and now() < deadline do
    local x, y = somewhere(roll, playThings())
    local outs = waysOut()
    local points = { { x, y } }
    local spread = 60 + roll(300)
    for _ = 1, 5 + roll(10) do
      local px = math.max(scribbleMargin, math.min(size[1] - scribbleMargin, x + roll(2 * spread) - spread))
      local py = math.max(scribbleMargin, math.min(size[2] - scribbleMargin, y + roll(2 * spread) - spread))
      if clearOf(outs, px, py) then points[#points + 1] = { px, py } end
    end
    if #points >= 2 then
      local seconds = 0.3 + roll(20) / 10
      start.held = start.held or {}
      start.held[#start.held + 1] = { from = now(), to = now() + seconds }
      __path(points, seconds)
      while __busy() and not ended(start) do wait(0.1) end
    end
    wait(0.2 + roll(6) / 10)
  end
end

-- A thing at random carried to a place at random among those the wrong-first child tries drops on
-- (`kit.placesFor`), in a flick or a slow pull, and let go there; a short pause, and the next.
local dropSeconds = { 0.05, 0.15, 0.4, 0.8, 1.5 }
local function dropAnywhere(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  while not ended(start) and now() < deadline do
    local things = playThings()
    if #things > 0 then
      local from = things[roll(#things) + 1]
      local places = kit.placesFor(things)
      local to = places[roll(#places) + 1]
      local seconds = dropSeconds[roll(#dropSeconds) + 1]
      if clearOf(waysOut(), to.x, to.y) then
        start.held = start.held or {}
        start.held[#start.held + 1] = { from = now(), to = now() + seconds }
        __drag(from.x, from.y, to.x, to.y, seconds)
        while __busy() and not ended(start) do wait(0.1) end
      end
    end
    wait(0.2 + roll(6) / 10)
  end
end

local play = children.play
play.lastChoice = alwaysPicks(function(n) return n end)
play.middleChoice = alwaysPicks(function(n) return (n + 1) // 2 end)
play.doubleTapper = doubleTapper
play.threeFingers = threeFingers
play.longPresser = longPresser
play.slowTapper = slowTapper
play.edgeTapper = edgeTapper
play.dropOnOther = dropOnOther
play.glissando = glissando
play.scribbler = scribbler
play.dropAnywhere = dropAnywhere

return children
