-- The djembe practice's screen: where its parts are, and striking each beat as it reaches the cursor.
local strokes = require "steps.strokes"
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

--- The colour a beat's verdict shows: its first head's, or in the simple display its ribbon's.
function djembe.verdictColor(path)
  local head = path .. "/imageNode-doColor"
  if exists(head) then return find(head).color end
  return find(path .. "/imageNode_effect").color
end

--- The layer as a board to strike: the judge line is the cursor's middle.
local function board(practice)
  local cursor = djembe.layer(practice) .. "/cursorNode"
  return {
    ahead = 1, reach = 0,
    line = function() return find(cursor).rect[1] + find(cursor).rect[3] / 2 end,
    beats = function()
      local beats, row = {}, djembe.beats(practice)
      for _, name in ipairs(find(row).childNames) do
        local path = row .. "/" .. name
        if stroke(path) then beats[#beats + 1] = { path = path, x = find(path).rect[1] } end
      end
      return beats
    end,
    verdict = djembe.verdictColor,
  }
end

--- Waits until the next beat with a stroke reaches the cursor; gives its path.
function djembe.nextBeat(practice, timeout) return strokes.nextBeat(board(practice), timeout) end
--- Strikes the drum as each of `count` beats reaches the cursor; gives, for each, the seconds to its verdict.
function djembe.strikeAlong(practice, count) return strokes.strikeAlong(board(practice), count) end
--- Lets `count` beats pass the cursor unstruck; gives the last one's path.
function djembe.letPass(practice, count) return strokes.letPass(board(practice), count) end

--- Strikes every beat still to come until the run ends on its card; gives how many were struck.
function djembe.strikeToEnd(practice)
  local b = board(practice)
  local struck, target = 0, nil
  while not (exists("NewResultRankPanel") and visible("NewResultRankPanel")) do
    if not target then
      local beats = strokes.waiting(b)
      target = beats[1] and beats[1].path
    end
    if target and (not exists(target) or find(target).rect[1] <= b.line()) then
      if exists(target) then
        wait(strokes.lag)
        play(strokes.stroke)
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

-- The strokes of the sample "Two Tigers" on the djembe.
djembe.hits = 32

return djembe
