-- Parts of the drawn lesson videos: a lyric line that lights word by word with the music, and a speech bubble in
-- which the narrator shows what comes next. Scenes move with the "Motion" and "Lyric" scripts of the video builder.

local ink, paper, sun = "#3B3355", "#FFF6E5", "#FFC845"

local parts = {}

-- `kit.lyric "l1" { words = {"一", "闪"}, beats = {1, 1}, beat = 0.625, at = 5 }`: the words sung from `at`, each
-- for its beats; the line is on the scene from a moment before its first word until `to` (its last word's end).
parts.lyric = part(function(name, fields)
  local words = take(fields, "words", {})
  local beats = take(fields, "beats", {})
  local beat = take(fields, "beat", 0.5)
  local at = take(fields, "at", 0)
  local fontSize = take(fields, "fontSize", 64)
  local wordWidth = take(fields, "wordWidth", fontSize * 1.15)
  local times, t = {}, at
  for i = 1, #words do
    times[i] = t
    t = t + (beats[i] or 1) * beat
  end
  local from = take(fields, "from", at - 0.4)
  local to = take(fields, "to", t)
  local width = wordWidth * #words
  -- Placed from the screen's centre, a strip's height above its bottom edge.
  local height = fontSize * 1.7
  local line = { y = -375 + 60 + height / 2, size = { width + 80, height }, color = "#3B3355B0", radius = 36,
                 raycastTarget = false }
  for i, word in ipairs(words) do
    line[#line + 1] = text("w" .. i) { text = word, fontSize = fontSize, bold = true, align = "center", color = paper,
                                       size = { wordWidth, fontSize * 1.4 }, x = (i - 0.5) * wordWidth - width / 2,
                                       raycastTarget = false }
  end
  line[#line + 1] = script "Lyric" { times = times, lit = sun, unlit = paper }
  line[#line + 1] = script "Motion" { from = from, to = to, pop = 0.25 }
  -- The words are the strip's children, so that the strip is drawn behind them and the lyric lights only them.
  return box(name) (rest(fields, line))
end)

-- `kit.bubble "say" { from = 30, to = 33, picture = sprite "...", glyph = "❓" }`: a round speech bubble with a
-- picture (or a large emoji) in it, for what the narrator asks the child to do next.
parts.bubble = part(function(name, fields)
  local picture = take(fields, "picture", nil)
  local glyph = take(fields, "glyph", nil)
  local from = take(fields, "from", 0)
  local to = take(fields, "to", 1e9)
  local inside
  if picture then
    inside = image "picture" { sprite = picture, size = { 190, 190 }, preserveAspect = true, raycastTarget = false }
  else
    inside = text "picture" { text = glyph or "❓", fontSize = 130, align = "center", size = { 190, 190 },
                              raycastTarget = false }
  end
  return panel(name) (rest(fields, {
    size = { 260, 260 },
    box "shadow" { anchor = "stretch", y = -8, color = "#3B335533", radius = 130, softness = 14, raycastTarget = false },
    box "face" { anchor = "stretch", color = paper, radius = 130, outline = 6, outlineColor = ink,
                 raycastTarget = false },
    inside,
    script "Motion" { from = from, to = to, pulse = 0.04, period = 1.6 },
  }))
end)

return parts
