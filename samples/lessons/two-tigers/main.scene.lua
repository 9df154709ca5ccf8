-- The two tigers' video: two tigers trot to and fro across the meadow (one has no ears, one has no tail, as the
-- song says), the owl claps along, the words light as they are sung, and a bubble shows the quiz coming.
local beat = 60 / 144           -- the song's quarter note
local song = {                  -- one time through: words and their beats
  { { "两", "只", "老", "虎", "两", "只", "老", "虎" }, { 1, 1, 1, 1, 1, 1, 1, 1 } },
  { { "跑", "得", "快", "跑", "得", "快" }, { 1, 1, 2, 1, 1, 2 } },
  { { "一", "只", "没", "有", "耳", "朵" }, { 0.5, 0.5, 0.5, 0.5, 1, 1 } },
  { { "一", "只", "没", "有", "尾", "巴" }, { 0.5, 0.5, 0.5, 0.5, 1, 1 } },
  { { "真", "奇", "怪", "真", "奇", "怪" }, { 1, 1, 2, 1, 1, 2 } },
}

local lines, at = { anchor = "stretch" }, 0
for time = 1, 3 do
  for i, line in ipairs(song) do
    local length = 0
    for _, b in ipairs(line[2]) do length = length + b end
    lines[#lines + 1] = kit.lyric("line" .. time .. "_" .. i) { words = line[1], beats = line[2], beat = beat, at = at }
    at = at + length * beat
  end
end

-- To and fro across the meadow, a crossing every eight beats.
local function trot(startX, y, delay)
  local keys, x, t = {}, startX, delay
  for _ = 1, 12 do
    keys[#keys + 1] = t; keys[#keys + 1] = x; keys[#keys + 1] = y
    t = t + 8 * beat * 1.5
    x = -x
  end
  return keys
end

return canvas "TwoTigers" {
  kit.backdrop "meadow" { anchor = "stretch" },
  image "tigerNoEars" {
    sprite = sprite "lessons/two-tigers/tiger_no_ears", size = { 300, 212 }, y = -130, raycastTarget = false,
    script "Motion" { from = 0.2, keys = trot(-380, 0, 0), facesWay = true, bob = 12, period = beat },
  },
  image "tigerNoTail" {
    sprite = sprite "lessons/two-tigers/tiger_no_tail", size = { 300, 212 }, y = -40, raycastTarget = false,
    script "Motion" { from = 0.5, keys = trot(380, 0, 0), facesWay = true, bob = 12, period = beat, phase = beat / 2 },
  },
  -- "一只没有耳朵，一只没有尾巴 — 真奇怪！" a question over each tiger's head while it is sung.
  kit.bubble "strange" { icon = "help", x = 0, y = 200, size = { 200, 200 }, from = 7.2, to = 13.2 },
  kit.mascot "owl" {
    x = -520, y = 150, size = { 200, 218 },
    script "Motion" { from = 0, bob = 14, period = beat * 2 },
  },
  kit.bubble "clap" { icon = "clap", x = -300, y = 210, size = { 200, 200 }, from = 13.9, to = 24.2 },
  kit.bubble "quiz" { icon = "help", x = 420, y = 200, from = 23.6, to = 26.0 },
  kit.bubble "again" { icon = "microphone", x = 420, y = 200, from = 26.2, to = 31 },
  panel "lyrics" (lines),
}
