-- The drum practice's screen: where its parts are, and striking each beat as it reaches the judge line.
local strokes = require "steps.strokes"
local drum = {}

--- The panel of the practice on screen.
function drum.panel(under) return find((under or "") .. "DrumGamePanel").path end

--- The panel as a board to strike: a beat's verdict is the effect over its note, or the beat gone.
local function board(panel)
  return {
    ahead = 2, reach = 1, passBy = 30,
    line = function() return find(panel .. "/CollisionPoint").rect[1] end,
    beats = function()
      local beats = {}
      for _, name in ipairs(find(panel .. "/DrumBeatParent").childNames) do
        local path = panel .. "/DrumBeatParent/" .. name
        local note = path .. "/DrumNoteItem0"
        if visible(path) and exists(note) and visible(note) then beats[#beats + 1] = { path = path, x = find(path).rect[1] } end
      end
      return beats
    end,
    verdict = function(path)
      return visible(path .. "/DrumNoteItem0/EffectParent/TextEffectObj(Clone)") or not visible(path)
    end,
  }
end

--- Waits until the next beat with a drum hit reaches the judge line; gives its path.
function drum.nextBeat(panel, timeout) return strokes.nextBeat(board(panel), timeout) end
--- Strikes the drum as each of `count` beats reaches the judge line; gives, for each, the seconds to its verdict.
function drum.strikeAlong(panel, count) return strokes.strikeAlong(board(panel), count) end
--- Lets `count` beats pass the judge line unstruck; gives the last one's path.
function drum.letPass(panel, count) return strokes.letPass(board(panel), count) end

-- The beats with a drum hit in the sample "Two Tigers".
drum.hits = 20

return drum
