-- The bird staffs' picture set: one hidden node of named images that the bird, rhythm-bird, play-drum and picture
-- games take their pictures from. Characters are drawn art; clefs and signs come from the music font.
local art = "games/birds/art/"
local function picture(name, file) return image(name) { sprite = sprite(art .. file), raycastTarget = false } end
local function glyph(name, g, pixels, height)
  return group(name) { script "StaveGlyph" { glyph = g, pixels = pixels or 40, height = height or 0 } }
end

local list = {
  glyph("unit44", "shape:rect", 4),
  glyph("highG2", "clefs.G", 120),
  glyph("centerC3", "clefs.C", 120),
  glyph("centerC4", "clefs.C", 120),
  glyph("lowF4", "clefs.F", 120),
  glyph("desc", "accidentals.flat", 60),
  glyph("asc", "accidentals.sharp", 60),
  glyph("noteHeadWhole", "noteheads.s0", 60),
  glyph("dotted", "dots.dot", 60),
  glyph("string", "shape:rect", 4),
  glyph("line", "shape:rect", 4),
  picture("bulleteye", "bulleteye"),
  picture("bird", "bird"),
  picture("play", "play"),
  picture("pause", "pause"),
  picture("perfect", "perfect"),
  picture("MISS", "miss"),
  picture("ShockiconL", "shock"),
  picture("defaultbird", "bird"),
  picture("songbird", "bird_sing"),
  picture("flybird", "bird_fly"),
  picture("flyicon", "flyicon"),
  picture("novoicetip", "mic_quiet"),
  picture("voicetip", "mic"),
  picture("greenlight", "lamp_green"),
  picture("redlight", "lamp_red"),
  picture("monster", "monster"),
  picture("banana", "banana"),
  picture("diamond", "diamond"),
  picture("perfect2", "perfect"),
  picture("good", "good"),
  picture("great", "great"),
  picture("button_act", "drum_up"),
  picture("button_pushed", "drum_down"),
  picture("cursorFishNote", "candy"),
}
for i = 1, 5 do
  list[#list + 1] = glyph("number_" .. i, tostring(i), 48)
  list[#list + 1] = glyph("black_number_" .. i, tostring(i), 48)
end
for d = 0, 9 do list[#list + 1] = glyph("fret_" .. d, tostring(d), 32) end

return group "birdSpriteSet" (list)
