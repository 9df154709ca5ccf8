-- More children who answer by a trick of their own in place of listening or looking, each held through the whole
-- game and to the restless child's rule (steps/children.lua): none of them plays the game, so none may pass it, get
-- three stars or be praised. Each is played by a walk of its own, `games/children_more_*.lua`:
--
-- - `alternating` taps the first and the last thing it can touch in turn, as a child who answers "this one, that one";
-- - `previousRight` answers each question first where the last right answer was, and elsewhere only after a wrong
--   try, as a child who takes it that the answer stays where it was;
-- - `copyDemo` watches what lights up or changes while the game speaks or plays, and once it is quiet taps those
--   things in the order they changed, as a child copies the demonstration without listening to what it asked, and
--   `lastShown` taps only the one that changed last, as the answer the game showed last;
-- - `rightThenRandom` tries things in turn until two answers are right (as the wrong-first child does), then taps at
--   random for the rest of the game, as a child who starts well and then loses interest;
-- - `randomThenStop` taps and drags at random for the first half minute, then touches nothing to the end;
-- - `onTheSound` taps something at random the moment each sound of the game starts, and `afterTheSound` a quarter of
--   a second after it, as a child who answers to every noise;
-- - `nearTimeOut` answers very slowly, once after five, ten, fifteen, twenty and thirty seconds in turn, a little
--   before each, where a game's clock for one question may be about to run out;
-- - `betweenTwo` taps on the edge between two things side by side, and a few units either side of it;
-- - `offTheEdge` drags a thing to the edge of the screen and past it, and lets go there.
--
-- They are general, as the others are: none knows a game; what they build on is the walk's `children.kit`.
local children = require "steps.children"

local kit = children.kit
local ended, deadlineFor, playThings, seeded = kit.ended, kit.deadlineFor, kit.playThings, kit.seeded
local inReadingOrder, gridPoint, somewhere = kit.inReadingOrder, kit.gridPoint, kit.somewhere

local function still(start, deadline) return not ended(start) and now() < deadline end

-- The judged answers in the trace since `t0`.
local function judgedSince(t0)
  local right, wrong = 0, 0
  for _, e in ipairs(trace("answer")) do
    if e.t >= t0 then
      if e.name == "right" then right = right + 1 else wrong = wrong + 1 end
    end
  end
  return right, wrong
end

-- A child lets the game finish what it says before it answers (at most a few seconds).
local function quietMoment(start)
  local by = now() + 6
  while soundsPlaying() > start.homeSounds and now() < by and not ended(start) do wait(0.2) end
end

local closeBy = 40
local function near(t, x, y) return math.abs(t.x - x) <= closeBy and math.abs(t.y - y) <= closeBy end

local function alternating(start)
  local deadline = deadlineFor(start)
  local n = 0
  while still(start, deadline) do
    local things = inReadingOrder(playThings())
    if #things > 0 then
      local t = n % 2 == 0 and things[1] or things[#things]
      __tap(t.x, t.y)
    else
      __tap(gridPoint(7 + n % 2))
    end
    n = n + 1
    wait(0.8)
  end
end

local function previousRight(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  local rightAt
  local tried = {}
  while still(start, deadline) do
    quietMoment(start)
    if ended(start) then break end
    local things = playThings()
    local pick
    if rightAt then
      for _, t in ipairs(things) do
        if not tried[t.path] and near(t, rightAt[1], rightAt[2]) then pick = t; break end
      end
    end
    if not pick then
      local fresh = {}
      for _, t in ipairs(things) do if not tried[t.path] then fresh[#fresh + 1] = t end end
      if #fresh == 0 then tried, fresh = {}, things end
      if #fresh > 0 then pick = fresh[roll(#fresh) + 1] end
    end
    local before = now()
    if pick then
      tried[pick.path] = true
      __tap(pick.x, pick.y)
    else
      __tap(gridPoint(roll(15)))
    end
    wait(1.2)
    local right, wrong = judgedSince(before)
    if right > 0 and pick then
      rightAt, tried = { pick.x, pick.y }, {}
    elseif right + wrong == 0 and pick then
      -- Not judged: the game did not take it as an answer (yet); it may be tried again.
      tried[pick.path] = nil
    end
  end
end

-- The look of every picture on the screen now, by path, and where it is.
local function looksNow()
  local out = {}
  for _, p in ipairs(measured().pictures) do
    out[p.path] = { look = p.look, x = p.shown[1] + p.shown[3] / 2, y = p.shown[2] + p.shown[4] / 2 }
  end
  return out
end

-- The thing a picture that changed belongs to: the one whose path holds it, else the one it lies on.
local function thingOf(things, path, x, y)
  for _, t in ipairs(things) do
    if path:sub(1, #t.path) == t.path then return t end
  end
  for _, t in ipairs(things) do
    if near(t, x, y) then return t end
  end
end

-- `onlyLast`: of what changed, only the thing that changed last is tapped, as the one the game showed last.
local function copiesDemo(onlyLast)
  return function(start)
    local roll = seeded(start.key)
    local deadline = deadlineFor(start)
    local before = looksNow()
    local shown = {}
    while still(start, deadline) do
      wait(0.2)
      local things = playThings()
      local nowLooks = looksNow()
      for path, p in pairs(nowLooks) do
        local was = before[path]
        if was and was.look ~= p.look then
          local t = thingOf(things, path, p.x, p.y)
          if t and (#shown == 0 or shown[#shown].path ~= t.path) then shown[#shown + 1] = t end
        end
      end
      before = nowLooks
      if soundsPlaying() <= start.homeSounds then
        if onlyLast and #shown > 1 then shown = { shown[#shown] } end
        if #shown > 0 then
          for _, t in ipairs(shown) do
            if ended(start) then break end
            __tap(t.x, t.y)
            wait(0.5)
          end
          shown = {}
          before = looksNow()
          wait(1.5)
        elseif roll(10) == 0 then
          -- Nothing was shown: the child touches something, to see what it does.
          __tap(somewhere(roll, things))
          wait(1)
        end
      end
    end
  end
end

local function rightThenRandom(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  local rights, tried = 0, {}
  while still(start, deadline) and rights < 2 do
    quietMoment(start)
    if ended(start) then break end
    local pick
    for _, t in ipairs(inReadingOrder(playThings())) do
      if not tried[t.path] then pick = t; break end
    end
    if not pick then
      tried = {}
      wait(1)
    else
      local before = now()
      tried[pick.path] = true
      __tap(pick.x, pick.y)
      wait(1.2)
      local right = judgedSince(before)
      if right > 0 then rights, tried = rights + 1, {} end
    end
  end
  while still(start, deadline) do
    __tap(somewhere(roll, playThings()))
    wait(0.3 + roll(12) / 10)
  end
end

local busyFor = 30
local function randomThenStop(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  local size = screenSize()
  local stopAt = now() + busyFor
  while still(start, deadline) and now() < stopAt do
    local x, y = somewhere(roll, playThings())
    if roll(3) == 0 then
      __drag(x, y, 150 + roll(size[1] - 300), 60 + roll(size[2] - 200), 0.2 + roll(5) / 10)
      while __busy() and not ended(start) do wait(0.1) end
    else
      __tap(x, y)
    end
    wait(0.2 + roll(10) / 10)
  end
  while still(start, deadline) do wait(1) end
end

-- Taps at random on every sound of the game as it starts, `after` seconds late.
local ownSoundWithin = 0.7
local function onSounds(after)
  return function(start)
    local roll = seeded(start.key)
    local deadline = deadlineFor(start)
    local seen = #trace("sound")
    local due = {}
    local tappedAt = -math.huge
    while still(start, deadline) do
      local sounds = trace("sound")
      for i = seen + 1, #sounds do
        -- What its own tap set off (the verdict on it, a key's note) is not the game's to answer.
        local s = sounds[i]
        if s.name ~= "end" and s.t > tappedAt + ownSoundWithin then due[#due + 1] = s.t + after end
      end
      seen = #sounds
      -- Sounds that start together are answered with one tap.
      if due[1] and due[1] <= now() then
        while due[1] and due[1] <= now() + 0.05 do table.remove(due, 1) end
        __tap(somewhere(roll, playThings()))
        tappedAt = now()
      end
      wait(0.03)
    end
  end
end

local slowWaits = { 4.6, 9.6, 14.6, 19.6, 29.6 }
local function nearTimeOut(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  local n = 0
  while still(start, deadline) do
    local by = now() + slowWaits[n % #slowWaits + 1]
    while still(start, deadline) and now() < by do wait(0.2) end
    if ended(start) then break end
    __tap(somewhere(roll, playThings()))
    n = n + 1
  end
end

-- The midpoint between a thing and the thing nearest it, and a few units towards either.
local function betweenTwo(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  local n = 0
  while still(start, deadline) do
    local things = inReadingOrder(playThings())
    if #things >= 2 then
      local a = things[n % #things + 1]
      local b, best
      for _, t in ipairs(things) do
        local d = (t.x - a.x) ^ 2 + (t.y - a.y) ^ 2
        if t ~= a and d > 0 and (not best or d < best) then b, best = t, d end
      end
      if b then
        local lean = ({ 0, -0.04, 0.04 })[roll(3) + 1]
        local s = 0.5 + lean
        __tap(a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s)
      end
    else
      __tap(gridPoint(n))
    end
    n = n + 1
    wait(0.5 + roll(6) / 10)
  end
end

-- A thing dragged to a point on the screen's edge or a little past it, and let go there.
local function offTheEdge(start)
  local roll = seeded(start.key)
  local deadline = deadlineFor(start)
  local size = screenSize()
  while still(start, deadline) do
    local things = playThings()
    local x, y = somewhere(roll, things)
    local beyond = ({ 0, 1, -20 })[roll(3) + 1]
    local side = roll(4)
    local tx, ty
    if side == 0 then tx, ty = beyond, y
    elseif side == 1 then tx, ty = size[1] - beyond, y
    elseif side == 2 then tx, ty = x, beyond
    else tx, ty = x, size[2] - beyond end
    local seconds = 0.2 + roll(8) / 10
    start.held = start.held or {}
    start.held[#start.held + 1] = { from = now(), to = now() + seconds }
    __drag(x, y, tx, ty, seconds)
    while __busy() and not ended(start) do wait(0.1) end
    wait(0.3 + roll(8) / 10)
  end
end

local play = children.play
play.alternating = alternating
play.previousRight = previousRight
play.copyDemo = copiesDemo(false)
play.lastShown = copiesDemo(true)
play.rightThenRandom = rightThenRandom
play.randomThenStop = randomThenStop
play.onTheSound = onSounds(0)
play.afterTheSound = onSounds(0.25)
play.nearTimeOut = nearTimeOut
play.betweenTwo = betweenTwo
play.offTheEdge = offTheEdge

return children
