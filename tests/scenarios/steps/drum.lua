-- The drum practice's screen: where its parts are, and striking each beat as it reaches the judge line.
local drum = {}

--- The panel of the practice on screen.
function drum.panel(under) return find((under or "") .. "DrumGamePanel").path end

--- The beats with a drum hit still right of the judge line, nearest first.
local function waitingBeats(panel)
  local line = find(panel .. "/CollisionPoint").rect[1]
  local beats = {}
  for _, name in ipairs(find(panel .. "/DrumBeatParent").childNames) do
    local path = panel .. "/DrumBeatParent/" .. name
    local note = path .. "/DrumNoteItem0"
    if visible(path) and exists(note) and visible(note) then
      local x = find(path).rect[1]
      if x + 2 >= line then beats[#beats + 1] = { path = path, x = x } end
    end
  end
  table.sort(beats, function(a, b) return a.x < b.x end)
  return beats, line
end

--- Waits until the next beat with a drum hit reaches the judge line; gives its path.
function drum.nextBeat(panel, timeout)
  local target
  waitUntil(function()
    target = waitingBeats(panel)[1]
    return target ~= nil
  end, timeout or 15, "a beat coming to the judge line")
  local path = target.path
  waitUntil(function() return find(path).rect[1] <= find(panel .. "/CollisionPoint").rect[1] + 1 end, 12,
            "the beat " .. path .. " at the judge line")
  return path
end

--- Strikes the drum as each of `count` beats reaches the judge line (the microphone hears the stroke a little after
--- the picture, as a speaker's sound lags it). Gives, for each, the app seconds from the stroke to its verdict.
function drum.strikeAlong(panel, count)
  local delays = {}
  for _ = 1, count do
    local beat = drum.nextBeat(panel)
    wait(drum.lag)
    local at = now()
    play(drum.stroke)
    local effect = beat .. "/DrumNoteItem0/EffectParent/TextEffectObj(Clone)"
    waitUntil(function() return visible(effect) or not visible(beat) end, 3, "the beat's verdict")
    delays[#delays + 1] = now() - at
  end
  return delays
end

--- Lets `count` beats pass the judge line unstruck; gives the last one's path.
function drum.letPass(panel, count)
  local beat
  for _ = 1, count do
    beat = drum.nextBeat(panel)
    waitUntil(function() return find(beat).rect[1] < find(panel .. "/CollisionPoint").rect[1] - 30 end, 5, "the beat to pass")
  end
  return beat
end

drum.lag = 0.04
-- A short low stroke, as a drum sounds into the microphone.
drum.stroke = "D2:0.15"
-- The beats with a drum hit in the sample "Two Tigers".
drum.hits = 20

return drum
