-- Parts of the drawn lesson videos: lines of words, chord names and numbered notes that light one by one with the
-- music, the teacher with a guitar or singing, and a speech bubble in which the narrator shows what comes next.
-- Scenes move with the "Motion" and "Lyric" scripts of the video builder.

local ink, paper, sun, coral = "#3B3355", "#FFF6E5", "#FFC845", "#FF7A6B"

local parts = {}

local function append(list, items)
  for _, item in ipairs(items) do list[#list + 1] = item end
  return list
end

-- A strip of cells lit one by one with the music: the words of a song, its chord names, its numbered notes. Each
-- cell is held for its beats from `at`; the strip pops onto the scene at `from` (its first cell, unless told) and
-- is gone by `to` (its last cell's end), so that the next line of a song, which pops in at the same place as its
-- own first cell lights, never draws over it. `y` places it from the screen's centre (a strip's height above the
-- bottom edge unless told).
-- Seconds a strip takes to pop onto the scene, and to shrink away.
local stripPop = 0.25

local function litStrip(name, fields, look)
  local cells = take(fields, look.cellsKey, {})
  local beats = take(fields, "beats", {})
  local beat = take(fields, "beat", 0.5)
  local at = take(fields, "at", 0)
  local fontSize = take(fields, "fontSize", look.fontSize)
  local cellWidth = take(fields, "wordWidth", fontSize * look.widthPerSize)
  local times, t = {}, at
  for i = 1, #cells do
    times[i] = t
    t = t + (beats[i] or 1) * beat
  end
  local from = take(fields, "from", at)
  local to = take(fields, "to", t)
  local width = cellWidth * #cells
  local height = fontSize * look.heightPerSize
  local y = take(fields, "y", -375 + 60 + height / 2)
  local strip = { y = y, size = { width + 80, height }, color = look.strip, radius = 36, raycastTarget = false }
  for i, cell in ipairs(cells) do
    local label = type(cell) == "table" and cell[1] or cell
    local marks = look.marks and look.marks(cell, beats[i] or 1, beats[i + 1], cellWidth, fontSize) or {}
    strip[#strip + 1] = text("w" .. i) (append({ text = label, fontSize = fontSize, bold = true, align = "center",
                                                color = look.unlit, size = { cellWidth, fontSize * 1.4 },
                                                x = (i - 0.5) * cellWidth - width / 2, raycastTarget = false }, marks))
  end
  strip[#strip + 1] = script "Lyric" { times = times, lit = look.lit, unlit = look.unlit }
  strip[#strip + 1] = script "Motion" { from = from, to = math.max(from + stripPop, to - stripPop), pop = stripPop }
  -- The cells are the strip's children, so that the strip is drawn behind them and the lyric lights only them.
  return box(name) (rest(fields, strip))
end

-- `kit.lyric "l1" { words = {"一", "闪"}, beats = {1, 1}, beat = 0.625, at = 5 }`: a line of the song's words along
-- the bottom, each lit as it is sung.
parts.lyric = part(function(name, fields)
  return litStrip(name, fields, { cellsKey = "words", fontSize = 64, widthPerSize = 1.15, heightPerSize = 1.7,
                                  strip = "#3B3355B0", lit = sun, unlit = paper })
end)

-- `kit.chords "c1" { chords = {"C", "F", "C"}, beats = {4, 2, 2}, beat = 0.83, at = 9.3, y = 270 }`: the chord
-- names of a line, each lit while it is strummed; near the top unless told.
parts.chords = part(function(name, fields)
  if fields.y == nil then fields.y = 375 - 40 - 64 * 1.6 / 2 end
  return litStrip(name, fields, { cellsKey = "chords", fontSize = 64, widthPerSize = 2.2, heightPerSize = 1.6,
                                  strip = "#FFF6E5E0", lit = coral, unlit = "#3B335566" })
end)

-- `kit.numbered "n1" { notes = {"1", "2", {"5", low = true}}, beats = {0.5, 0.5, 1}, beat = 0.625, at = 2.5 }`:
-- numbered notes, lit as they are sung. A note of half a beat has its line under it, one line for the two halves
-- of a beat; a dot under a note is the octave below. "-" holds the note before for a beat.
parts.numbered = part(function(name, fields)
  if fields.y == nil then fields.y = -375 + 60 + 64 * 1.7 + 24 + 80 * 1.5 / 2 end
  local first = true -- of the two halves of a beat
  local function marks(note, beats, nextBeats, cellWidth, fontSize)
    local out = {}
    if type(note) == "table" and note.low then
      out[#out + 1] = circle "low" { y = -fontSize * 0.62, size = { 12, 12 }, color = ink, raycastTarget = false }
    end
    if beats < 1 then
      if first then
        local span = nextBeats and nextBeats < 1 and 2 or 1
        out[#out + 1] = box "line" { x = (span - 1) * cellWidth / 2, y = -fontSize * 0.5,
                                     size = { span * cellWidth - 16, 7 }, color = ink, radius = 3,
                                     raycastTarget = false }
        first = span == 1
      else
        first = true
      end
    else
      first = true
    end
    return out
  end
  return litStrip(name, fields, { cellsKey = "notes", fontSize = 80, widthPerSize = 0.92, heightPerSize = 1.5,
                                  strip = "#FFF6E5E8", lit = coral, unlit = ink, marks = marks })
end)

-- The teacher of the lessons, drawn in layers of one frame (`lesson/video/art/`). `pose = "guitar"`: seated with a
-- guitar, the right hand strumming on the beat in the spans of `strums` (from, to, from, to...); `pose = "sing"`:
-- standing, one arm open to the children. In the spans of `sings` the mouth is open in song. The frame is square
-- (`size`); `beat` is the song's quarter note.
local art = "lesson/video/art/"
-- Where the strumming forearm turns: the elbow, in the frame's share from its bottom left.
local elbow = { 172 / 600, 1 - 352 / 600 }
local mouth = { 0.5, 1 - 224 / 600 }

local function layer(picture, extra, nodeName)
  local fields = { sprite = sprite(art .. picture .. ".svg"), anchor = "stretch", raycastTarget = false }
  for key, value in pairs(extra or {}) do
    if type(key) == "number" then fields[#fields + 1] = value else fields[key] = value end
  end
  return image(nodeName or picture) (fields)
end

parts.teacher = part(function(name, fields)
  local pose = take(fields, "pose", "guitar")
  local beat = take(fields, "beat", 0.5)
  local strums = take(fields, "strums", {})
  local sings = take(fields, "sings", {})
  local layers = { size = take(fields, "size", { 560, 560 }) }
  if pose == "guitar" then
    append(layers, {
      layer "stool", layer "strum_upper", layer "teacher", layer "guitar", layer "fret_arm",
      layer("strum_hand", { pivot = elbow, script "Motion" { sway = 9, period = beat, moves = strums } }),
    })
  else
    append(layers, {
      layer "teacher",
      layer("sing_arms", { script "Motion" { bob = 6, period = beat * 2, moves = sings } }),
    })
  end
  for i = 1, #sings - 1, 2 do
    layers[#layers + 1] = layer("mouth_sing", { pivot = mouth,
      script "Motion" { from = sings[i], to = sings[i + 1], pop = 0.08, pulse = 0.14, period = beat } },
      "mouth" .. (i + 1) // 2)
  end
  -- The teacher's own children (a "Motion" of the whole figure) come after the layers, not in their places.
  for i = 1, #fields do
    layers[#layers + 1] = fields[i]
    fields[i] = nil
  end
  return panel(name) (rest(fields, layers))
end)

-- `kit.bubble "say" { from = 30, to = 33, icon = "help" }`: a round speech bubble with a drawn picture in it (one of
-- the kit's icons, or `picture = sprite "..."`, or a few words as `glyph`), for what the narrator asks the child to
-- do next.
parts.bubble = part(function(name, fields)
  local icon = take(fields, "icon", "help")
  local picture = take(fields, "picture", nil) or sprite("kit/art/icon_" .. icon)
  -- Or a few words or numbers ("1 2 3") in place of the picture.
  local glyph = take(fields, "glyph", nil)
  local glyphSize = take(fields, "fontSize", 130)
  local from = take(fields, "from", 0)
  local to = take(fields, "to", 1e9)
  local inside
  if glyph then
    inside = text "picture" { text = glyph, fontSize = glyphSize, align = "center", size = { 190, 190 },
                              color = ink, raycastTarget = false }
  else
    inside = image "picture" { sprite = picture, size = { 170, 170 }, preserveAspect = true, raycastTarget = false }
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

-- `kit.sparkles "stars" { beat = 0.83, places = { {x, y}, ... } }`: small stars about the sky, each twinkling on
-- its own beat; unless told, over the stage's curtains, clear of the chord names.
local stagePlaces = { { -600, 300 }, { -470, 215 }, { -390, 330 }, { 400, 240 }, { 500, 330 }, { 610, 250 } }
parts.sparkles = part(function(name, fields)
  local beat = take(fields, "beat", 0.5)
  local places = take(fields, "places", stagePlaces)
  local stars = { anchor = "stretch" }
  for i, at in ipairs(places) do
    stars[#stars + 1] = image("star" .. i) {
      sprite = sprite(art .. "sparkle.svg"), size = { 52, 52 }, x = at[1], y = at[2], raycastTarget = false,
      script "Motion" { from = 0.1 * i, pulse = 0.25, period = beat * 2, phase = beat * (i % 3) / 2 },
    }
  end
  return panel(name) (rest(fields, stars))
end)

-- `kit.chordBox "c1" { chord = "C", frets = { 0, 1, 0, 2, 3, -1 }, from = 10, to = 13 }`: a chord's diagram on a
-- card, on the scene while the chord is played. `frets` go from the thinnest string (the right-hand line) to the
-- thickest: 0 an open string (a ring over it), -1 one not played (a cross).
local chordFrets, chordStrings = 4, 6
parts.chordBox = part(function(name, fields)
  local chord = take(fields, "chord", "")
  local frets = take(fields, "frets", {})
  local from = take(fields, "from", 0)
  local to = take(fields, "to", 1e9)
  local gap, top = 30, 8 -- between lines; the nut's height over the card's centre
  local width = gap * (chordStrings - 1)
  local card = { size = { width + 90, 300 }, color = paper, radius = 28, outline = 5, outlineColor = ink,
                 raycastTarget = false,
                 text "name" { text = chord, fontSize = 52, bold = true, align = "center", color = coral,
                               y = top + 84, size = { width + 60, 64 }, raycastTarget = false },
                 box "nut" { y = top, size = { width + 6, 8 }, color = ink, raycastTarget = false } }
  for f = 1, chordFrets do
    card[#card + 1] = box("fret" .. f) { y = top - f * gap, size = { width, 3 }, color = ink, raycastTarget = false }
  end
  for n = 1, chordStrings do
    local x = width / 2 - (n - 1) * gap
    card[#card + 1] = box("string" .. n) { x = x, y = top - chordFrets * gap / 2, size = { 3, chordFrets * gap },
                                                color = ink, raycastTarget = false }
    local fret = frets[n]
    if fret == 0 then
      card[#card + 1] = circle("open" .. n) {
        x = x, y = top + 24, size = { 18, 18 }, color = ink, raycastTarget = false,
        circle "hole" { size = { 10, 10 }, color = paper, raycastTarget = false },
      }
    elseif fret == -1 then
      card[#card + 1] = text("mute" .. n) { text = "×", fontSize = 30, bold = true, align = "center", color = ink,
                                                  x = x, y = top + 24, size = { 28, 32 }, raycastTarget = false }
    elseif fret then
      card[#card + 1] = circle("finger" .. n) { x = x, y = top - (fret - 0.5) * gap, size = { 24, 24 },
                                                      color = coral, raycastTarget = false }
    end
  end
  card[#card + 1] = script "Motion" { from = from, to = to, pop = 0.2 }
  return box(name) (rest(fields, card))
end)

-- The songs the lessons play and sing, line by line: the words and their beats, the chords over them (name and
-- beats), and the numbered notes (a note given as a table with `low` is an octave down).
parts.songs = {
  -- "Twinkle, Twinkle, Little Star" as the guitar lessons play it: two lines, then a bar of chords to end.
  twinkleOnGuitar = {
    { words = { "一", "闪", "一", "闪", "亮", "晶", "晶" }, beats = { 1, 1, 1, 1, 1, 1, 2 },
      chords = { { "C", 4 }, { "F", 2 }, { "C", 2 } } },
    { words = { "满", "天", "都", "是", "小", "星", "星" }, beats = { 1, 1, 1, 1, 1, 1, 2 },
      chords = { { "F", 2 }, { "C", 2 }, { "G", 2 }, { "C", 2 } } },
    { chords = { { "C", 2 }, { "G", 2 } } },
  },
  -- The chord lesson's three chords, a bar each, twice round.
  threeChords = {
    { chords = { { "C", 4 }, { "G", 4 }, { "Em", 4 } } },
    { chords = { { "C", 4 }, { "G", 4 }, { "Em", 4 } } },
  },
  -- "Mary Had a Little Lamb" as the staff lesson sings it.
  littleLamb = {
    { words = { "玛", "丽", "有", "只", "小", "羊", "羔" }, beats = { 1, 1, 1, 1, 1, 1, 2 } },
    { words = { "小", "羊", "羔", "小", "羊", "羔" }, beats = { 1, 1, 2, 1, 1, 2 } },
    { words = { "玛", "丽", "有", "只", "小", "羊", "羔" }, beats = { 1, 1, 1, 1, 1, 1, 1 } },
    { words = { "毛", "儿", "白", "得", "像", "雪" }, beats = { 1, 1, 1, 1, 1, 4 } },
  },
  -- "Two Tigers" as the numbered lesson sings it.
  twoTigers = {
    { words = { "两", "只", "老", "虎", "两", "只", "老", "虎" }, notes = { "1", "2", "3", "1", "1", "2", "3", "1" },
      beats = { 1, 1, 1, 1, 1, 1, 1, 1 } },
    { words = { "跑", "得", "快", "", "跑", "得", "快", "" }, notes = { "3", "4", "5", "-", "3", "4", "5", "-" },
      beats = { 1, 1, 1, 1, 1, 1, 1, 1 } },
    { words = { "一", "只", "没", "有", "眼", "睛", "一", "只", "没", "有", "尾", "巴" },
      notes = { "5", "6", "5", "4", "3", "1", "5", "6", "5", "4", "3", "1" },
      beats = { 0.5, 0.5, 0.5, 0.5, 1, 1, 0.5, 0.5, 0.5, 0.5, 1, 1 } },
    { words = { "真", "奇", "怪", "", "真", "奇", "怪", "" },
      notes = { "1", { "5", low = true }, "1", "-", "1", { "5", low = true }, "1", "-" },
      beats = { 1, 1, 1, 1, 1, 1, 1, 1 } },
  },
}

local function lineBeats(line)
  local total = 0
  if line.beats then
    for _, b in ipairs(line.beats) do total = total + b end
  else
    for _, chord in ipairs(line.chords or {}) do total = total + chord[2] end
  end
  return total
end

-- How long a song lasts, in seconds, at a beat.
function parts.songLength(song, beat)
  local total = 0
  for _, line in ipairs(song) do total = total + lineBeats(line) end
  return total * beat
end

-- `kit.song "first" { song = kit.songs.twinkleOnGuitar, at = 9.33, beat = 60 / 72, show = { "chords", "words" } }`:
-- the song's lines one after another from `at`, each showing those of its words, chord names and numbered notes
-- that `show` names, lit as they are played.
parts.song = part(function(name, fields)
  local song = take(fields, "song", {})
  local beat = take(fields, "beat", 0.5)
  local at = take(fields, "at", 0)
  local show = take(fields, "show", { "words" })
  local lines = { anchor = "stretch" }
  for i, line in ipairs(song) do
    local length = lineBeats(line)
    local function timed(extra)
      extra.beat, extra.at, extra.to = beat, at, at + length * beat
      return extra
    end
    for _, what in ipairs(show) do
      local key = what .. i
      if what == "words" and line.words then
        lines[#lines + 1] = parts.lyric(key) (timed { words = line.words, beats = line.beats })
      elseif what == "notes" and line.notes then
        lines[#lines + 1] = parts.numbered(key) (timed { notes = line.notes, beats = line.beats })
      elseif what == "chords" and line.chords then
        local names, beats = {}, {}
        for j, chord in ipairs(line.chords) do names[j], beats[j] = chord[1], chord[2] end
        lines[#lines + 1] = parts.chords(key) (timed { chords = names, beats = beats })
      end
    end
    at = at + length * beat
  end
  return panel(name) (rest(fields, lines))
end)

-- `kit.singingTeacherVideo "StaffTeacher" { song = kit.songs.littleLamb, tempo = 120, show = { "words" },
-- walker = { "lamb", sprite = sprite "lessons/little-lamb/lamb", size = { 250, 200 }, y = 30 } }`: the teacher's
-- video of a sung branch, under or over the child's score: after the score's bar of lead-in the teacher sings the song
-- at `tempo` quarters a minute with the strips of `show` lit, as the walker (the song's animal, named first) trots
-- across the meadow and back.
parts.singingTeacherVideo = part(function(name, fields)
  local beat = 60 / take(fields, "tempo", 120)
  local song = take(fields, "song", {})
  local show = take(fields, "show", { "words" })
  local walker = take(fields, "walker", { "walker" })
  local sings = 4 * beat
  local length = parts.songLength(song, beat)
  local look = { raycastTarget = false,
                 script "Motion" { keys = { sings, 360, 0, sings + length / 2, -20, 0, sings + length, 360, 0 },
                                   facesWay = true, bob = 10, period = beat } }
  for key, value in pairs(walker) do
    if type(key) ~= "number" then look[key] = value end
  end
  return canvas(name) (rest(fields, {
    kit.backdrop "meadow" { anchor = "stretch" },
    image(walker[1]) (look),
    parts.teacher "teacher" {
      pose = "sing", x = -420, y = 40, size = { 560, 560 }, beat = beat, sings = { sings, sings + length },
      script "Motion" { bob = 6, period = beat * 2 },
    },
    parts.song "song" { song = song, beat = beat, at = sings, show = show },
  }))
end)

-- `kit.guitarSongVideo "GuitarTeacher" { song = kit.songs.twinkleOnGuitar, tempo = 72, sendsTo = "along" }`: the
-- video of a guitar lesson's branch: the owl sends the child to the branch (the bubble `sendsTo`) and says well done
-- after it; then the teacher plays and sings the song at `tempo`, its chords and words lit in time, and the owl shows
-- the song learnt.
parts.guitarSongVideo = part(function(name, fields)
  local beat = 60 / take(fields, "tempo", 72)
  local song = take(fields, "song", {})
  local sendsTo = take(fields, "sendsTo", "along")
  local plays = 9.5 -- after the well-done picture of the timeline (2.5 s to 8.5 s)
  local length = parts.songLength(song, beat)
  return canvas(name) (rest(fields, {
    kit.backdrop "stage" { anchor = "stretch" },
    parts.sparkles "stars" { beat = beat },
    parts.teacher "teacher" {
      pose = "guitar", x = -150, y = -40, size = { 600, 600 }, beat = beat,
      strums = { plays, plays + length }, sings = { plays, plays + length - beat },
      script "Motion" { from = 0, pop = 0.4, bob = 5, period = beat * 2 },
    },
    kit.mascot "owl" {
      x = 480, y = -170, size = { 200, 218 },
      script "Motion" { from = 0.2, bob = 14, period = beat * 2 },
    },
    -- The branch at 1.5 s, well done after it, and the song learnt.
    parts.bubble(sendsTo) { picture = sprite "lesson/video/art/guitar_alone", x = 470, y = 110, size = { 220, 220 },
                            from = 0.05, to = 1.6 },
    parts.bubble "bravo" { picture = sprite "kit/art/icon_star", x = 470, y = 110, size = { 220, 220 },
                           from = 2.6, to = 8.5 },
    parts.bubble "learnt" { picture = sprite "kit/art/mascot_cheer", x = 470, y = 110, size = { 220, 220 },
                            from = plays + length + 0.4, to = 40 },
    parts.song "song" { song = song, beat = beat, at = plays, show = { "chords", "words" } },
  }))
end)

-- `kit.picturesPastCursorVideo "Demo" { pictures = { {"games/pictures/art/single/right_crotchet_do", "1"}, ... },
-- beat = 1, at = 1 }`: the demonstration of a walk with pictures: each picture of the tune, on its card, runs along
-- the meadow towards the cursor and lights as it passes, on its beat from `at`, while its numbered note lights below
-- and the owl bobs along. Once the last has passed, the cards gather in one row across the meadow, so that the video
-- ends on the whole tune.
parts.picturesPastCursorVideo = part(function(name, fields)
  local pictures = take(fields, "pictures", {})
  local beat = take(fields, "beat", 1)
  local at = take(fields, "at", 0)
  local length = take(fields, "length", at + #pictures * beat + 1)
  local cursorX, gap, y = -250, 210, 60
  local cardWidth, margin = 170, 20
  -- The row the cards end in: as close as the screen asks, never closer than they run.
  local rowGap = #pictures > 1 and math.min(gap, (1334 - 2 * margin - cardWidth) / (#pictures - 1)) or 0
  local stops = at + (#pictures - 0.5) * beat
  local gathered = math.min(length, stops + beat)
  local cards, notes, beats = { anchor = "stretch" }, {}, {}
  for i, p in ipairs(pictures) do
    local due = at + (i - 1) * beat
    -- The card runs a gap each beat until the last card has passed the cursor, then glides to its place in the row.
    local function runAt(t) return cursorX + (due - t) / beat * gap end
    local keys = { 0, runAt(0), y, length, runAt(length), y }
    if stops < length then
      keys = { 0, runAt(0), y, stops, runAt(stops), y, gathered, (i - (#pictures + 1) / 2) * rowGap, y }
    end
    cards[#cards + 1] = panel("card" .. i) {
      size = { cardWidth, 220 },
      script "Motion" { keys = keys },
      box "glow" { size = { 196, 246 }, color = sun, radius = 30, raycastTarget = false,
                   script "Motion" { from = due - 0.1, to = due + beat * 0.8, pop = 0.12 } },
      box "paper" { size = { 170, 220 }, color = "#FFFFFF", radius = 22, raycastTarget = false },
      image "picture" { size = { 150, 200 }, sprite = sprite(p[1]), preserveAspect = true, raycastTarget = false,
                        script "Motion" { pulse = 0.1, period = beat / 2, moves = { due - 0.1, due + beat * 0.6 } } },
    }
    notes[i], beats[i] = p[2], 1
  end
  return canvas(name) (rest(fields, {
    kit.backdrop "meadow" { anchor = "stretch" },
    box "band" { y = y, size = { 1334, 250 }, color = "#FFF6E5B0", raycastTarget = false },
    panel "cards" (cards),
    -- The cursor steps away as the cards gather, so that none stands behind it.
    image "cursor" { x = cursorX, y = y, size = { 64, 320 }, sprite = sprite "games/pictures/art/move/cursor",
                     raycastTarget = false, script "Motion" { from = -1, to = stops < length and stops or 1e9, pop = 0.3 } },
    kit.mascot "owl" { x = 520, y = 285, size = { 150, 164 }, script "Motion" { from = 0, bob = 12, period = beat } },
    parts.numbered "notes" { notes = notes, beats = beats, beat = beat, at = at, from = 0, to = length, y = y - 300 },
  }))
end)

-- `kit.handOnKeysVideo "Demo" { notes = { "do", "do", "soul", "soul", "la", "la", "soul" }, beat = 1, at = 1 }`:
-- the demonstration above a picture strip: the keys of the strip's pictures, and a hand that presses the key of each
-- note on its beat from `at`, as its picture reaches the cursor below. The pressed key lights in its picture's
-- colour and the picture pops up on it, so that a child sees which key each picture asks for. Behind a game only the
-- band between its top bar and its strip shows: what moves stays in that band, clear of the bar's switch and score.
-- `band = { bottom, top }` is that band, in units above the screen's middle: the keyboard's case fills its height.
local degrees = { "do", "re", "mi", "fa", "soul", "la", "si" }
local degreeColours = { ["do"] = coral, re = "#FFA94D", mi = sun, fa = "#7BD389", soul = "#7CC8F2", la = "#9B7EDE",
                        si = "#F28DC0" }
-- The keyboard at its full size, whose case is 264 high: seven white keys from Do, and where a fingertip rests on a
-- key and presses it. A lower band draws it lower and, by half as much, narrower, so that its keys stay wide enough
-- to tell apart.
local fullKeys = {
  keyWidth = 96, keyHeight = 200, caseMargin = 64, caseAbove = 16, lidAbove = 24, lidHeight = 26,
  blackWidth = 56, blackHeight = 120,
  -- A popped picture stands on the upper half of its key, below the lid.
  pictureOnKey = 35, pictureSize = { 90, 120 },
  restTip = 12, pressTip = 75,
  -- Where the drawn hand's fingertip lies from its middle, at the size it is drawn.
  handSize = { 120, 180 }, tipFromMiddle = { -13.5, 82.5 },
}
local fullBand = { -6, 258 }
-- Black keys after these white keys (Do, Re, Fa, Sol, La).
local blackAfter = { 1, 2, 4, 5, 6 }

parts.handOnKeysVideo = part(function(name, fields)
  local notes = take(fields, "notes", {})
  local beat = take(fields, "beat", 1)
  local at = take(fields, "at", 0)
  local band = take(fields, "band", fullBand)
  local k = (band[2] - band[1]) / (fullBand[2] - fullBand[1])
  local kw = (1 + k) / 2
  local f = fullKeys
  local keyWidth, keyHeight = f.keyWidth * kw, f.keyHeight * k
  local keysY = (band[1] + band[2]) / 2 - f.caseAbove * k
  local restTip, pressTip = keysY - keyHeight / 2 + f.restTip * k, keysY - keyHeight / 2 + f.pressTip * k
  local handSize = { f.handSize[1] * k, f.handSize[2] * k }
  local tipFromMiddle = { f.tipFromMiddle[1] * k, f.tipFromMiddle[2] * k }
  local left = -keyWidth * #degrees / 2
  local function keyX(degree)
    for i, d in ipairs(degrees) do
      if d == degree then return left + (i - 0.5) * keyWidth end
    end
    return 0
  end
  local whites, lights, blacks, pictures = { anchor = "stretch" }, { anchor = "stretch" }, { anchor = "stretch" },
                                           { anchor = "stretch" }
  for i, degree in ipairs(degrees) do
    whites[#whites + 1] = box("white" .. i) { x = left + (i - 0.5) * keyWidth, y = keysY,
                                              size = { keyWidth - 6, keyHeight }, color = "#FFFFFF", radius = 12,
                                              outline = 4, outlineColor = ink, raycastTarget = false }
  end
  for _, after in ipairs(blackAfter) do
    blacks[#blacks + 1] = box("black" .. after) { x = left + after * keyWidth,
                                                  y = keysY + (keyHeight - f.blackHeight * k) / 2,
                                                  size = { f.blackWidth * kw, f.blackHeight * k }, color = ink,
                                                  radius = 8, raycastTarget = false }
  end
  -- The hand glides under each key, presses it on the beat and lets it go.
  local tip = { 0, keyX(notes[1]), restTip }
  for i, degree in ipairs(notes) do
    local due, x = at + (i - 1) * beat, keyX(degree)
    local press = math.min(0.15, beat / 4)
    append(tip, { due - press, x, restTip, due, x, pressTip, due + beat * 0.3, x, restTip })
    lights[#lights + 1] = box("lit" .. i) {
      x = x, y = keysY, size = { keyWidth - 6, keyHeight }, color = degreeColours[degree] or coral, radius = 12,
      outline = 4, outlineColor = ink, raycastTarget = false,
      script "Motion" { from = due, to = due + beat * 0.6, pop = 0.06 },
    }
    pictures[#pictures + 1] = image("picture" .. i) {
      x = x, y = keysY + f.pictureOnKey * k, size = { f.pictureSize[1] * k, f.pictureSize[2] * k },
      preserveAspect = true, raycastTarget = false,
      sprite = sprite("games/pictures/art/single/right_crotchet_" .. degree),
      script "Motion" { from = due - 0.05, to = due + beat * 0.7, pop = 0.15 },
    }
  end
  local keys = {}
  for i = 1, #tip, 3 do
    append(keys, { tip[i], tip[i + 1] - tipFromMiddle[1], tip[i + 2] - tipFromMiddle[2] })
  end
  local caseWidth = keyWidth * #degrees + 40 * kw
  return canvas(name) (rest(fields, {
    kit.backdrop "room" { anchor = "stretch" },
    parts.sparkles "stars" { beat = beat, places = { { -560, 150 }, { -470, 20 }, { 450, 330 }, { 610, 170 } } },
    box "case" { y = keysY + f.caseAbove * k, size = { caseWidth, keyHeight + f.caseMargin * k }, color = ink,
                 radius = 28 * k, raycastTarget = false },
    box "lid" { y = keysY + keyHeight / 2 + f.lidAbove * k, size = { caseWidth, f.lidHeight * k }, color = "#9B7EDE",
                radius = 12 * k, raycastTarget = false },
    panel "whites" (whites),
    panel "lights" (lights),
    panel "blacks" (blacks),
    panel "pictures" (pictures),
    image "hand" { size = handSize, sprite = sprite(art .. "pointing_hand.svg"), raycastTarget = false,
                   script "Motion" { keys = keys } },
    kit.mascot "owl" { x = 540, y = 145, size = { 110, 120 }, script "Motion" { from = 0, bob = 8, period = beat } },
  }))
end)

-- `kit.titleVideo "Intro" { title = "一闪一闪亮晶晶", sky = sprite "lessons/twinkle/night",
-- star = sprite "lessons/twinkle/star_face" }`: the few seconds before a practice: the song's star rises over `sky`
-- (a picture that fills the scene), small stars twinkle, the owl bobs and the song's name pops up on a card, while the
-- narrator says it (a voice of the recipe).
parts.titleVideo = part(function(name, fields)
  local title = take(fields, "title", "")
  local sky = take(fields, "sky", nil)
  local star = take(fields, "star", nil)
  return canvas(name) (rest(fields, {
    image "sky" { sprite = sky, anchor = "stretch", raycastTarget = false },
    parts.sparkles "stars" { beat = 0.4, places = { { -380, 300 }, { -250, 170 }, { 250, 190 }, { 300, 330 },
                                                    { -600, 60 }, { 600, 60 } } },
    image "star" {
      sprite = star, size = { 300, 300 }, x = 0, y = 110, raycastTarget = false,
      script "Motion" { from = 0.1, pop = 0.6, pulse = 0.06, sway = 6, period = 1.6 },
    },
    kit.mascot "owl" { x = -490, y = -150, size = { 220, 240 }, script "Motion" { from = 0, bob = 14, period = 0.8 } },
    box "title" {
      y = -200, size = { 560, 110 }, color = paper, radius = 40, raycastTarget = false,
      script "Motion" { from = 0.5, pop = 0.4 },
      text "words" { text = title, fontSize = 60, bold = true, align = "center", color = ink, size = { 520, 90 },
                     raycastTarget = false },
    },
  }))
end)

return parts
