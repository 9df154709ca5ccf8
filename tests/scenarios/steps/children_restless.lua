-- The restless child of steps/children.lua, who taps and drags at random, seeded, over whatever can be touched in
-- the game and over the play area (never its way back or its pause), and now and then sings, plays or strums a random
-- note into the microphone, in every game alike. It plays with what it sees as a restless child does, without
-- knowing any game: what it picks up it carries to something it sees or anywhere; a piece that stayed where it let it
-- go it leaves there, and carries the next to a place that looks like it; what has just come up on the screen it taps
-- first; a thing that made no sound when tapped it tries to pick up; and now and then it stops and watches.
--
-- steps/children.lua builds it from the walk's own helpers: `require("steps.children_restless")(kit)` gives the
-- child, a function of the run it plays.
return function(kit)
  local ended, seeded, playThings, clearOfWaysOut = kit.ended, kit.seeded, kit.playThings, kit.clearOfWaysOut
  local placesFor, partOfWayOut, randomNote = kit.placesFor, kit.partOfWayOut, kit.randomNote
  local fingerWidth, patience, waitsWatched = kit.fingerWidth, kit.patience, kit.waitsWatched

  -- How close to a place a thing is that the restless child takes to lie there (where it picked it up, where it lay).
  local cameToRest = 40
  -- How far off the drop a thing that stayed may come to rest (a figure stands on its pillar's top).
  local tookInWithin = 300
  -- How many looks the restless child gives a thing it carried to come to rest.
  local lookedAtCarried = 6
  -- Now and then the restless child stops and watches for a while, as after a tap that set the game playing.
  local watchesEvery, watchFor = 8, { 2, 5 }
  -- How long what has just come up on the screen stays new to the restless child, and how long one it pressed stays
  -- known to it.
  local freshFor, pressedLately = 3, 20

  return function(start)
    local roll = seeded(start.key)
    local size = screenSize()
    -- Anywhere in the play area, clear of the screen's corners and of every way out (nil where a way out covers it,
    -- as a dialog's shade that shuts it when touched).
    local function anywhere()
      for _ = 1, 20 do
        local x, y = 150 + roll(size[1] - 300), 60 + roll(size[2] - 200)
        if clearOfWaysOut(x, y) then return x, y end
      end
    end
    -- What picture it let go over: the smallest drawn there, but the ground and the ways out.
    local function lookUnder(x, y)
      local best, area
      for _, p in ipairs(measured().pictures) do
        local px, py, w, h = p.shown[1], p.shown[2], p.shown[3], p.shown[4]
        if x >= px and x <= px + w and y >= py and y <= py + h and w * h < size[1] * size[2] / 2
            and not partOfWayOut(p.path) and (not area or w * h < area) then
          best, area = p.look, w * h
        end
      end
      return best
    end
    -- A place it sees for a thing it carries, away from the thing itself and clear of every way out: mostly a picture
    -- drawn there, and once things it carried have stayed on a picture, mostly one that looks like it (another pillar,
    -- along the same line of music), as a child who has seen a figure stand on a pillar tries the pillars; not one
    -- where a thing it put there still lies.
    local took = {}
    local carried, lying = {}, {}
    local function somewhereSeen(things, from)
      local places, drawn, alike, taken = {}, {}, {}, {}
      for _, l in pairs(lying) do if l.on then taken[l.on] = true end end
      for _, p in ipairs(placesFor(things)) do
        local away = math.abs(p.x - from.x) >= fingerWidth or math.abs(p.y - from.y) >= fingerWidth
        if away and not taken[p.path] and clearOfWaysOut(p.x, p.y) then
          places[#places + 1] = p
          if next(p.looks) then drawn[#drawn + 1] = p end
          for look in pairs(p.looks) do
            if took[look] then alike[#alike + 1] = p; break end
          end
        end
      end
      if #alike > 0 and roll(4) > 0 then
        places = alike
      elseif #drawn > 0 and roll(4) > 0 then
        places = drawn
      end
      if #places == 0 then
        local x, y = anywhere()
        return x, y, x and lookUnder(x, y)
      end
      local p = places[roll(#places) + 1]
      return p.x, p.y, lookUnder(p.x, p.y), p.path
    end
    -- What it carried and has not seen again since (where it was picked up and let go, and what could be touched
    -- then), and what it carried that stayed where it was let go (where it came to rest): those it mostly leaves
    -- lying, as a child who has put a piece on the board picks up the next, until the game moves them. A thing the
    -- game takes in may come back as another (a bar line put on the score belongs to its mark now).
    -- Where each thing lay when it was first seen, unless it first showed while the child waited to see where what it
    -- carried went (a figure on a pillar): a thing seen there again is back where the game keeps it, not put anywhere.
    local home = {}
    local function atHome(t)
      local h = home[t.path]
      return h and math.abs(t.x - h.x) <= cameToRest and math.abs(t.y - h.y) <= cameToRest
    end
    local function stayed(t, c)
      local fromDrop = math.max(math.abs(t.x - c.toX), math.abs(t.y - c.toY))
      local fromPickUp = math.max(math.abs(t.x - c.x), math.abs(t.y - c.y))
      return fromPickUp > cameToRest and fromDrop < tookInWithin and not atHome(t)
    end
    local function lookAtWhatItCarried(things)
      -- What it put somewhere and no longer sees there, the game has moved (while nothing can be touched it cannot
      -- tell).
      local still = #things > 0 and {} or lying
      for _, t in ipairs(things) do
        if home[t.path] == nil then home[t.path] = #carried == 0 and { x = t.x, y = t.y } end
        local l = lying[t.path]
        if l and math.abs(t.x - l.x) <= cameToRest and math.abs(t.y - l.y) <= cameToRest then still[t.path] = l end
      end
      lying = still
      -- It looks once its hand has let go, and takes a thing to have come to rest once it is seen in one place twice
      -- (a bar line slides back to its tray, a figure walks to its pillar).
      if __busy() then return end
      local pending = {}
      for _, c in ipairs(carried) do
        local came
        for _, t in ipairs(things) do
          if t.path == c.path then came = t end
        end
        if not came then
          for _, t in ipairs(things) do
            if not c.before[t.path] and stayed(t, c) then came = t end
          end
        end
        -- While nothing can be touched (a figure sings) it cannot tell.
        if #things > 0 then c.looks = c.looks + 1 end
        local rests = came and c.seen and c.seen.path == came.path and math.abs(c.seen.x - came.x) < 2
            and math.abs(c.seen.y - came.y) < 2
        c.seen = came or c.seen
        if rests and stayed(came, c) then
          lying[came.path] = { x = came.x, y = came.y, on = c.place }
          if c.look then took[c.look] = true end
        elseif not rests and c.looks < lookedAtCarried then
          pending[#pending + 1] = c
        end
      end
      carried = pending
    end
    -- What it picks up: one of the pieces, where several things are alike (the bar lines, the figures, the cards of
    -- a choice; a thing's kind is its name without its number), else a thing that shows no words (a button says what
    -- it does); one still lying about rather than one it put somewhere; while all it carried lies where it put it,
    -- mostly nothing (it taps instead).
    local function kindOf(t) return (t.name:gsub("%(Clone%)", ""):gsub("%d+", "")) end
    local function toCarry(things)
      local kinds, pieces, bare, loose = {}, {}, {}, {}
      for _, t in ipairs(things) do kinds[kindOf(t)] = (kinds[kindOf(t)] or 0) + 1 end
      for _, t in ipairs(things) do
        if kinds[kindOf(t)] > 1 then pieces[#pieces + 1] = t end
        if not t.label then bare[#bare + 1] = t end
      end
      local choice = #pieces > 0 and pieces or #bare > 0 and bare or things
      for _, t in ipairs(choice) do if not lying[t.path] then loose[#loose + 1] = t end end
      if #loose == 0 then return roll(5) == 0 and choice[roll(#choice) + 1] or nil end
      if roll(10) == 0 then return choice[roll(#choice) + 1] end
      return loose[roll(#loose) + 1]
    end
    -- What has just come up (a button that shows once every figure stands, the next card) draws its eye: it taps that
    -- first, unless it came up where the child had just let something go.
    -- A button it pressed that went away while the game played and came back is not new to it.
    local shown, cameUp, tappedAt = {}, {}, {}
    local function lookAtWhatCameUp(things)
      local now_, seen = now(), {}
      for _, t in ipairs(things) do
        seen[t.path] = true
        local known = tappedAt[t.path] and now_ - tappedAt[t.path] < pressedLately
        if not shown[t.path] and home[t.path] ~= false and not known then cameUp[t.path] = now_ end
      end
      shown = seen
      local fresh = {}
      for _, t in ipairs(things) do
        if cameUp[t.path] and now_ - cameUp[t.path] < freshFor then fresh[#fresh + 1] = t end
      end
      return fresh
    end
    -- A thing it tapped that made no sound it takes for one to pick up, and picks it up now and then instead; a tap
    -- while the game still sounds tells it nothing (an answer may wait for the question's end).
    local lastTap, silent = nil, {}
    local function heardTheTap()
      if lastTap then silent[lastTap.path] = #trace("sound") == lastTap.sounds or nil end
      lastTap = nil
    end
    local function tap(t)
      cameUp[t.path] = nil
      tappedAt[t.path] = now()
      lastTap = soundsPlaying() <= start.homeSounds and { path = t.path, sounds = #trace("sound") } or nil
      __tap(t.x, t.y)
    end
    -- A drag is a touch held from where it goes down to where it lifts: a key judged as the finger lifts has sounded
    -- since it went down.
    local function drag(x, y, toX, toY, seconds)
      start.held = start.held or {}
      start.held[#start.held + 1] = { from = now(), to = now() + seconds }
      __drag(x, y, toX, toY, seconds)
    end
    -- A thing it picks up it carries to something it sees or anywhere across the play area, as far as a tile beside a
    -- board lies from the board.
    local function carry(t, things)
      local toX, toY, look, place
      if roll(3) < (next(took) and 2 or 1) then
        toX, toY, look, place = somewhereSeen(things, t)
      else
        toX, toY = anywhere()
        if toX then look = lookUnder(toX, toY) end
      end
      if not toX then return end
      local before = {}
      for _, o in ipairs(things) do before[o.path] = true end
      carried[#carried + 1] = { path = t.path, x = t.x, y = t.y, toX = toX, toY = toY, look = look, place = place,
                                before = before, looks = 0 }
      drag(t.x, t.y, toX, toY, 0.1 + roll(5) / 10)
    end
    -- A game that asks again what it failed until enough passes cannot end for it: it leaves after a while.
    local watched = start.row.endless and 90 or start.row.reasks and math.min(patience, waitsWatched) or patience
    local deadline = now() + watched
    while not ended(start) and now() < deadline do
      local r = roll(100)
      local things = playThings()
      heardTheTap()
      lookAtWhatItCarried(things)
      local fresh = lookAtWhatCameUp(things)
      -- Once something it carried has stayed where it was let go, it carries things more than it taps them.
      local tapsThings, tapsAnywhere = 45, 60
      if next(took) then tapsThings, tapsAnywhere = 25, 35 end
      if r < tapsThings and #things > 0 then
        local t = #fresh > 0 and roll(3) > 0 and fresh[roll(#fresh) + 1] or things[roll(#things) + 1]
        if silent[t.path] and not t.label and not lying[t.path] and roll(3) > 0 then carry(t, things) else tap(t) end
      elseif r < tapsAnywhere then
        local x, y = anywhere()
        if x then __tap(x, y) end
      elseif r < 80 then
        -- A thing it picks up it carries; a finger put down on the play area it drags a little way. While all it
        -- carried lies where it put it, it taps what has come up or else something it did not put anywhere (the
        -- button beside the board), or watches what the game does with them.
        local fromThing = #things > 0 and (next(took) or roll(3) > 0)
        local t = fromThing and toCarry(things)
        if t then
          carry(t, things)
        elseif fromThing then
          local others = {}
          for _, o in ipairs(#fresh > 0 and fresh or things) do
            if not lying[o.path] then others[#others + 1] = o end
          end
          if #others > 0 then tap(others[roll(#others) + 1]) else wait(1 + roll(11) / 10) end
        else
          local x, y = anywhere()
          if x then drag(x, y, x + roll(700) - 350, y + roll(400) - 200, 0.1 + roll(5) / 10) end
        end
      elseif r < 88 then
        sing(randomNote(roll) .. ":" .. (0.2 + roll(6) / 10))
      elseif r < 94 then
        playing(randomNote(roll) .. ":0.3")
      else
        strum(randomNote(roll) .. " " .. randomNote(roll) .. " " .. randomNote(roll), 0.5)
      end
      if roll(watchesEvery) == 0 then
        wait(watchFor[1] + roll(10 * (watchFor[2] - watchFor[1]) + 1) / 10)
      else
        wait(0.1 + roll(12) / 10)
      end
    end
  end
end
