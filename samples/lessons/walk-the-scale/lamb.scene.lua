-- "Mary Had a Little Lamb" sung in note names: the lamb trots over the meadow with notes rising from it, the owl
-- sings along, and the names light as they are sung.
local beat = 60 / 120
local song = {
  { { "mi", "re", "do", "re", "mi", "mi", "mi" }, { 1, 1, 1, 1, 1, 1, 2 } },
  { { "re", "re", "re", "mi", "sol", "sol" }, { 1, 1, 2, 1, 1, 2 } },
  { { "mi", "re", "do", "re", "mi", "mi", "mi", "mi" }, { 1, 1, 1, 1, 1, 1, 1, 1 } },
  { { "re", "re", "mi", "re", "do" }, { 1, 1, 1, 1, 4 } },
}

local lines, at = { anchor = "stretch" }, 0
for i, line in ipairs(song) do
  lines[#lines + 1] = kit.lyric("line" .. i) { words = line[1], beats = line[2], beat = beat, at = at,
                                               fontSize = 56, wordWidth = 116 }
  for _, b in ipairs(line[2]) do at = at + b * beat end
end

-- Notes float up from the lamb, one every two beats.
local notes = {}
for i = 1, 8 do
  local start = (i - 1) * 2 * beat
  notes[#notes + 1] = image("note" .. i) {
    sprite = sprite "lessons/walk-the-scale/note.svg", size = { 64, 88 }, raycastTarget = false,
    script "Motion" { from = start, to = start + 3.2, keys = { start, -60 + (i % 3) * 50, -40,
                                                               start + 3.2, -140 + (i % 3) * 90, 260 },
                      sway = 14, period = 1.4 },
  }
end

return canvas "Lamb" {
  kit.backdrop "meadow" { anchor = "stretch" },
  panel "lamb" {
    x = -120, y = -120, size = { 300, 250 },
    script "Motion" { from = 0.1, keys = { 0, -300, 0, 7, 300, 0, 8, 300, 0, 15, -300, 0 }, facesWay = true,
                      bob = 10, period = beat },
    image "body" { sprite = sprite "lessons/walk-the-scale/lamb.svg", size = { 300, 250 }, raycastTarget = false },
    panel "notes" (notes),
  },
  kit.mascot "owl" {
    x = 470, y = 120, size = { 200, 218 },
    script "Motion" { from = 0, bob = 14, period = beat * 2 },
  },
  panel "lyrics" (lines),
}
