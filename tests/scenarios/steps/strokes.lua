-- Striking a score into the microphone as its beats reach the judge line, for the practices that listen for drum
-- strokes, and the card a scored run ends on.
--
-- A board tells where its parts are: `line()` the judge line's x, `beats()` the beats that carry a stroke as
-- { path = ..., x = ... } in any order, and `verdict(path)` something that changes once a beat is judged. `ahead`
-- is how far left of the line a beat may stand and still be waiting, `reach` how far right of it it counts as there,
-- and `passBy` how far a beat let pass must go beyond the line.
local strokes = {}

strokes.lag = 0.04
-- A short low stroke, as a drum's bass sounds into the microphone.
strokes.stroke = "D2:0.15"

--- The beats still to reach the line, nearest first.
function strokes.waiting(board)
  local line = board.line()
  local beats = {}
  for _, beat in ipairs(board.beats()) do
    if beat.x + board.ahead >= line then beats[#beats + 1] = beat end
  end
  table.sort(beats, function(a, b) return a.x < b.x end)
  return beats, line
end

--- Waits until the next beat with a stroke reaches the line; gives its path.
function strokes.nextBeat(board, timeout)
  local target
  waitUntil(function()
    target = strokes.waiting(board)[1]
    return target ~= nil
  end, timeout or 15, "a beat coming to the judge line")
  local path = target.path
  waitUntil(function() return find(path).rect[1] <= board.line() + board.reach end, 12,
            "the beat " .. path .. " at the judge line")
  return path
end

--- Strikes as each of `count` beats reaches the line (the microphone hears the stroke a little after the picture, as
--- a speaker's sound lags it). Gives, for each, the app seconds from the stroke to its verdict.
function strokes.strikeAlong(board, count)
  local delays = {}
  for _ = 1, count do
    local beat = strokes.nextBeat(board)
    local was = board.verdict(beat)
    wait(strokes.lag)
    local at = now()
    play(strokes.stroke)
    waitUntil(function() return not exists(beat) or board.verdict(beat) ~= was end, 3, "the beat's verdict")
    delays[#delays + 1] = now() - at
  end
  return delays
end

--- Lets `count` beats pass the line unstruck; gives the last one's path.
function strokes.letPass(board, count)
  local beat
  for _ = 1, count do
    beat = strokes.nextBeat(board)
    if board.passBy then
      local path = beat
      waitUntil(function() return find(path).rect[1] < board.line() - board.passBy end, 5, "the beat to pass")
    end
  end
  return beat
end

--- The median and the slowest of `delays`, as a line for the log.
function strokes.figure(delays)
  table.sort(delays)
  return ("stroke to verdict: median %.3f s, slowest %.3f s"):format(delays[#delays // 2 + 1], delays[#delays])
end

--- Waits for the result card of a run; gives its card's path.
function strokes.result()
  waitUntil(function() return exists("NewResultRankPanel") and visible("NewResultRankPanel") end, 30, "the result card")
  wait(2)
  return find("NewResultRankPanel").path .. "/Card"
end

--- Waits for the `n`th post to `path` and checks that it carries each of `fields`; gives it.
function strokes.expectPost(path, n, fields, timeout)
  waitUntil(function() return #requests(path) == n end, timeout or 30, "score post " .. n .. " to " .. path)
  local sent = requests(path)[n]
  for _, field in ipairs(fields) do expect(sent:find(field, 1, true), field .. " in " .. sent) end
  return sent
end

--- Waits for a lesson run's post to `path` (one more than `before`) and its result card with the again button; gives
--- the post.
function strokes.lessonPost(path, before, timeout)
  waitUntil(function() return #requests(path) > before end, timeout or 40, "the score post")
  waitUntil(function() return find("NewResultRankPanel") and visible(find("NewResultRankPanel").path .. "/Card/AgainButton") end,
            10, "the result")
  wait(1)
  return requests(path)[#requests(path)]
end

--- Taps through the lesson player's guide at `player`, if it shows one.
function strokes.pastGuide(player)
  for _ = 1, 6 do
    local guide = find(player .. "guideContentNode")
    if not (guide and guide.visible) then break end
    tap({ 667, 375 })
    wait(0.4)
  end
end

return strokes
