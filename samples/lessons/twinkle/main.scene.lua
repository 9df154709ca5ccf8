-- The twinkle lesson's video: a night over the village, the star of the song smiling in the sky, small stars that
-- twinkle with the beat, the owl who sings along, the words lit as they are sung, and before each practice the owl
-- shows what comes next.
local beat = 60 / 96            -- the song's quarter note
local lineBeats = { 1, 1, 1, 1, 1, 1, 2 }
local verse = {
  { "一", "闪", "一", "闪", "亮", "晶", "晶" },
  { "满", "天", "都", "是", "小", "星", "星" },
  { "挂", "在", "天", "上", "放", "光", "明" },
  { "好", "像", "许", "多", "小", "眼", "睛" },
  { "一", "闪", "一", "闪", "亮", "晶", "晶" },
  { "满", "天", "都", "是", "小", "星", "星" },
}

local lines = { anchor = "stretch" }
for time = 0, 1 do              -- the song is sung twice through
  for i, words in ipairs(verse) do
    local n = time * #verse + i
    lines[#lines + 1] = kit.lyric("line" .. n) { words = words, beats = lineBeats, beat = beat,
                                                 at = (n - 1) * 8 * beat }
  end
end

-- Small stars around the sky, each twinkling on its own beat.
local stars = {}
local places = { { -520, 250 }, { -330, 170 }, { -140, 290 }, { 150, 300 }, { 330, 200 }, { -600, 60 },
                 { 560, 40 }, { -420, 330 }, { 250, 100 }, { -250, 60 } }
for i, at in ipairs(places) do
  stars[#stars + 1] = image("star" .. i) {
    sprite = sprite "lessons/twinkle/small_star", size = { 64, 64 }, x = at[1], y = at[2], raycastTarget = false,
    script "Motion" { from = 0.2 * i, pulse = 0.25, period = beat * 2, phase = beat * (i % 4) / 2 },
  }
end

return canvas "Twinkle" {
  image "night" { sprite = sprite "lessons/twinkle/night", anchor = "stretch", raycastTarget = false },
  panel "stars" (stars),
  image "bigStar" {
    sprite = sprite "lessons/twinkle/star_face", size = { 300, 300 }, x = 0, y = 150, raycastTarget = false,
    script "Motion" { from = 0.3, pop = 0.6, pulse = 0.06, sway = 6, period = beat * 4 },
  },
  kit.mascot "owl" {
    x = -470, y = -120, size = { 230, 250 },
    script "Motion" { from = 0, bob = 16, period = beat * 2 },
  },
  -- What comes after the first verse: a quiz, tuning the ukulele, a game of notes.
  kit.bubble "quiz" { icon = "help", x = 420, y = -40, from = 29.4, to = 32.0 },
  kit.bubble "tune" { picture = sprite "practice/art/ukulele_head", x = 420, y = -40, from = 32.05, to = 35.0 },
  kit.bubble "game" { icon = "game", x = 420, y = -40, from = 35.05, to = 38.0 },
  kit.bubble "again" { icon = "microphone", x = 420, y = -40, from = 38.2, to = 43 },
  panel "lyrics" (lines),
}
