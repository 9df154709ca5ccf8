-- The stave glyph set: one hidden node of named images that tablature, numbered notation, tuners and chord diagrams
-- take their glyphs from. Each child draws its image from the music font, a character or a plain shape; the note
-- background is 40 pixels wide (a note radius of 20) and the unit bar 4 pixels wide.
local function glyph(name, g, pixels, height)
  return group(name) { script "StaveGlyph" { glyph = g, pixels = pixels or 40, height = height or 0 } }
end

local words = { "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine" }
local list = {
  glyph("alpha", "dots.dot", 48),
  glyph("noteBackground", "shape:disc", 40),
  glyph("unitBar", "shape:rect", 4),
  glyph("hammerOnOrPullOff1", "ties.lyric.default", 60),
  glyph("hammerOnOrPullOff2", "ties.lyric.short", 60),
  glyph("palmMute", "✋", 28),
  glyph("tile", "ties.lyric.default", 60),
  glyph("bend", "↗", 32),
  glyph("slide", "shape:line", 40, 3),
  glyph("arpeggio", "scripts.arpeggio", 60),
  glyph("downarrow", "↓", 32),
  glyph("uparrow", "↑", 32),
  glyph("harmonic1", "noteheads.s0harmonic", 60),
  glyph("harmonic2", "noteheads.s2harmonic", 60),
  glyph("dotted", "dots.dot", 60),
  glyph("pauseWhole", "rests.0", 60),
  glyph("pauseHalf", "rests.1", 60),
  glyph("pauseQuarter", "rests.2", 60),
  glyph("pauseEighth", "rests.3", 60),
  glyph("pauseSixteenth", "rests.4", 60),
  glyph("pauseThirtySecond", "rests.5", 60),
  glyph("pauseSixtyFourth", "rests.6", 60),
  glyph("dead", "noteheads.s2cross", 60),
  glyph("dead1", "×", 32),
  glyph("guitar_border", "shape:rect", 240, 4),
  glyph("h_line", "shape:rect", 40, 2),
  glyph("point", "shape:disc", 28),
  glyph("ukulele_border", "shape:rect", 160, 4),
  glyph("transparent", "shape:clear", 4),
  glyph("tuner_white_bg", "shape:disc", 240),
  glyph("tuner_gray_ring_bg", "shape:ring", 240),
  glyph("tuner_green_ring_bg", "shape:ring", 240),
  glyph("tuner_match", "✓", 64),
  glyph("tuner_cursor", "shape:rect", 6, 60),
}
-- Measure numbers are drawn at half their size, and at four tenths in the small styles: 60 reads as 24-unit text in
-- the smallest.
for d = 0, 9 do
  list[#list + 1] = glyph("fret_" .. d, tostring(d), 32)
  list[#list + 1] = glyph("tempo_" .. d, words[d + 1], 60)
  list[#list + 1] = glyph("measure_" .. d, tostring(d), 60)
  list[#list + 1] = glyph("chord_" .. d, tostring(d), 28)
  list[#list + 1] = glyph("nTuplet_" .. d, words[d + 1], 36)
  list[#list + 1] = glyph("little_" .. d, tostring(d), 22)
end
for n = 1, 5 do list[#list + 1] = glyph("bend_" .. n, ({ "¼", "½", "¾", "↑", "⇑" })[n], 24) end
for n = 1, 8 do list[#list + 1] = glyph("strNum_" .. n, tostring(n), 26) end
local letters = { a = "A", a_l = "a", b = "B", b_l = "b", c = "C", c_l = "c", d = "D", d_l = "d", e = "E", e_l = "e",
                  f = "F", f_l = "f", g = "G", g_l = "g", i_l = "i", j_l = "j", m = "M", m_l = "m", n_l = "n",
                  s_l = "s", u_l = "u", ["#"] = "♯", ["("] = "(", [")"] = ")", ["+"] = "+", ["-"] = "-",
                  o = "°", x = "×", slash = "/" }
local order = { "a", "a_l", "b", "b_l", "c", "c_l", "d", "d_l", "e", "e_l", "f", "f_l", "g", "g_l", "i_l", "j_l",
                "m", "m_l", "n_l", "s_l", "u_l", "#", "(", ")", "+", "-", "o", "x", "slash" }
for _, file in ipairs(order) do list[#list + 1] = glyph("chord_" .. file, letters[file], 28) end
for _, pair in ipairs({ { "A", "A" }, { "B", "B" }, { "b_l", "♭" }, { "C", "C" }, { "D", "D" }, { "E", "E" },
                        { "F", "F" }, { "G", "G" }, { "m_l", "m" }, { "=", "=" }, { "#", "♯" }, { "capo", "©" },
                        { "music", "♪" } }) do
  list[#list + 1] = glyph("little_" .. pair[1], pair[2], 22)
end
-- Chord grids: strings by fret lines, the nut at the top.
for _, grid in ipairs({ "6x4", "6x5", "6x6", "4x4", "4x5", "4x6" }) do
  local strings, lines = grid:match("(%d)x(%d)")
  list[#list + 1] = glyph("chord_" .. grid, "shape:grid" .. grid, 80, 80)
  list[#list + 1] = glyph("chord_new_" .. strings .. "_" .. lines, "shape:grid" .. grid, 80, 80)
end
for _, l in ipairs({ "a", "b", "c", "d", "e", "f", "g" }) do list[#list + 1] = glyph("tuner_" .. l, string.upper(l), 64) end
for d = 1, 7 do
  list[#list + 1] = glyph("jianpu_" .. d, tostring(d), 40)
  list[#list + 1] = glyph("jianpu_" .. d .. "_1", tostring(d), 40)
  list[#list + 1] = glyph("jianpu_" .. d .. "_2", tostring(d), 40)
end

return group "StaveSpriteSet" { list }
