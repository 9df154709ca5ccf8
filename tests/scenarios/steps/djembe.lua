-- The djembe practice's screen: where its parts are, and striking each beat as it reaches the cursor.
local djembe = {}

--- The paths of the practice's layer parts under the practice `practice`.
function djembe.layer(practice) return practice .. "/DrumDjembeLayer" end
function djembe.beats(practice) return djembe.layer(practice) .. "/scrollViewNode/contentNode/beatContentNode" end
function djembe.measures(practice) return djembe.layer(practice) .. "/scrollViewNode/contentNode/measureContentNode" end

--- Whether a beat node shows a stroke: a note head, or in the simple display its ribbon.
local function stroke(path)
  return exists(path .. "/imageNode-doColor") or exists(path .. "/imageNode_effect")
end
djembe.isStroke = stroke

--- The beats with a stroke still right of the cursor, nearest first.
local function waiting(practice)
  local cursor = find(djembe.layer(practice) .. "/cursorNode")
  local line = cursor.rect[1] + cursor.rect[3] / 2
  local beats = {}
  local row = djembe.beats(practice)
  for _, name in ipairs(find(row).childNames) do
    local path = row .. "/" .. name
    if stroke(path) then
      local x = find(path).rect[1]
      if x + 1 >= line then beats[#beats + 1] = { path = path, x = x } end
    end
  end
  table.sort(beats, function(a, b) return a.x < b.x end)
  return beats, line
end

--- Waits until the next beat with a stroke reaches the cursor; gives its path.
function djembe.nextBeat(practice, timeout)
  local target
  waitUntil(function()
    target = waiting(practice)[1]
    return target ~= nil
  end, timeout or 15, "a beat coming to the cursor")
  local path = target.path
  local cursor = find(djembe.layer(practice) .. "/cursorNode")
  local line = cursor.rect[1] + cursor.rect[3] / 2
  waitUntil(function() return find(path).rect[1] <= line end, 12, "the beat " .. path .. " at the cursor")
  return path
end

--- The colour a beat's verdict shows: its first head's, or in the simple display its ribbon's.
function djembe.verdictColor(path)
  local head = path .. "/imageNode-doColor"
  if exists(head) then return find(head).color end
  return find(path .. "/imageNode_effect").color
end

--- Strikes the drum as each of `count` beats reaches the cursor; gives, for each, the app seconds from the stroke to
--- its verdict.
function djembe.strikeAlong(practice, count)
  local delays = {}
  for _ = 1, count do
    local beat = djembe.nextBeat(practice)
    local was = djembe.verdictColor(beat)
    wait(djembe.lag)
    local at = now()
    play(djembe.stroke)
    waitUntil(function() return not exists(beat) or djembe.verdictColor(beat) ~= was end, 3, "the beat's verdict")
    delays[#delays + 1] = now() - at
  end
  return delays
end

--- Strikes every beat still to come until the run ends on its card; gives how many were struck.
function djembe.strikeToEnd(practice)
  local struck, target = 0, nil
  local cursor = djembe.layer(practice) .. "/cursorNode"
  while not (exists("NewResultRankPanel") and visible("NewResultRankPanel")) do
    if not target then
      local beats = waiting(practice)
      target = beats[1] and beats[1].path
    end
    local line = find(cursor).rect[1] + find(cursor).rect[3] / 2
    if target and (not exists(target) or find(target).rect[1] <= line) then
      if exists(target) then
        wait(djembe.lag)
        play(djembe.stroke)
        struck = struck + 1
      end
      target = nil
      wait(0.05)
    else
      wait(0.01)
    end
  end
  return struck
end

--- Lets `count` beats pass the cursor unstruck; gives the last one's path.
function djembe.letPass(practice, count)
  local beat
  for _ = 1, count do beat = djembe.nextBeat(practice) end
  return beat
end

djembe.lag = 0.04
-- A short low stroke, as a djembe's bass sounds into the microphone.
djembe.stroke = "D2:0.15"
-- The strokes of the sample "Two Tigers" on the djembe.
djembe.hits = 32

return djembe
