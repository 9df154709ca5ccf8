-- The put-pitch games: singing figures wait below a row of pillars; a tap makes one sing, a drag puts it on a pillar.
local pp = {}

function pp.game(root) return "GameShowScene/Host/" .. root .. "(Clone)/" end

--- The figures of the round, left to right, wherever they stand now (at home or on a pillar): those of the round
--- are shown.
function pp.figures(game)
  local paths = {}
  for i = 1, 7 do
    local f = find("f" .. i)
    if f and f.visible then paths[#paths + 1] = f.path end
  end
  return paths
end

--- The pillars of the round, left to right.
function pp.pillars(game)
  local list = {}
  for i = 1, 7 do
    local path = game .. "GamePant/pillars/pillar" .. i
    if visible(path) then list[#list + 1] = path end
  end
  return list
end

-- The round's notes heard so far: the sample sounds, by their names.
local function notesHeard()
  local n = 0
  for _, e in ipairs(trace("sound")) do
    if e.name:match("/(%a+)%.mp3$") and not e.name:match("/games/pitch/") then n = n + 1 end
  end
  return n
end
pp.notesHeard = notesHeard

--- The figures waiting at home stand below the pillars: no pillar or its foot is drawn across a head. A figure's top
--- stays under the middle of every foot (the foot's picture is a mound on the lower part of its box).
function pp.expectBelowPillars(game)
  for _, pillar in ipairs(pp.pillars(game)) do
    local column, foot = find(pillar .. "/column").rect, find(pillar .. "/base").rect
    local clear = math.min(column[2], foot[2] + foot[4] / 2)
    for _, figure in ipairs(pp.figures(game)) do
      local r = find(figure .. "/figure").rect
      -- A figure already standing on a pillar is not waiting at home.
      local home = not figure:find("/anchor/", 1, true)
      if home and r[1] < foot[1] + foot[3] and foot[1] < r[1] + r[3] then
        expect(r[2] + r[4] <= clear, figure .. " waits below " .. pillar .. ": its top at " .. (r[2] + r[4]) ..
                                     ", the pillar's foot at " .. clear)
      end
    end
  end
end

--- Waits for a round of `count` figures, and for their opening song: every figure sings once before the child may
--- touch them. The figures wait at home below the pillars.
function pp.round(game, count)
  local before = notesHeard()
  waitUntil(function() return #pp.figures(game) == count end, 20, "a round of " .. count .. " figures")
  pp.expectBelowPillars(game)
  waitUntil(function() return notesHeard() >= before + count end, 40, "the opening song")
  wait(2.5) -- the last song ends
end

--- Taps each figure and listens: which sound file each one sings, by the note's name ("do", "mi").
function pp.listen(game)
  local heard = {}
  for _, figure in ipairs(pp.figures(game)) do
    local before = #trace("sound")
    tap(figure .. "/figure")
    waitUntil(function() return #trace("sound") > before end, 3, "the song of " .. figure)
    local sound = trace("sound")[before + 1].name
    local note = sound:match("(%a+)%.mp3$")
    expect(note ~= nil, "a figure sings one of the round's notes: " .. sound)
    heard[note] = figure:match("(f%d)$")
    wait(2.2) -- the song ends
  end
  return heard
end

--- Drags a figure onto the k-th pillar of the round.
function pp.put(game, figure, k)
  local pillar = pp.pillars(game)[k]
  expect(pillar ~= nil, "the round has a pillar " .. k)
  drag(find(figure).path .. "/figure", pillar .. "/zone", 0.5)
  wait(0.6)
end

--- Puts the figures singing `notes` on the pillars in that order, and presses the arrow once it shows.
function pp.order(game, heard, notes)
  for k, note in ipairs(notes) do pp.put(game, heard[note], k) end
  waitUntil(game .. "arrow", 5, "the arrow, once every figure stands on a pillar")
end

--- The end card's text, once it shows (over the games shelf's host, or over a challenge).
function pp.endCard(timeout)
  waitUntil(function() return find("GameOverPanel") ~= nil and exists(find("GameOverPanel").path .. "/Card/Content") end,
            timeout or 15, "the end card")
  return text(find("GameOverPanel").path .. "/Card/Content")
end

return pp
