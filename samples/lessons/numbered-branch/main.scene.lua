-- The numbered lesson's video: the owl sends the child to sing from the numbers; after the branch the teacher sings
-- "Two Tigers" on the meadow, its numbered notes and words lit as they are sung, and a tiger trots along.
local beat = 60 / 96            -- the song's quarter note
local song = kit.songs.twoTigers
local sings = 9.5               -- after the well-done picture of the timeline (2.5 s to 8.5 s)
local length = kit.songLength(song, beat)

return canvas "NumberedBranch" {
  kit.backdrop "meadow" { anchor = "stretch" },
  image "tiger" {
    sprite = sprite "lessons/two-tigers/tiger_no_tail", size = { 260, 184 }, y = 40, raycastTarget = false,
    script "Motion" { from = sings, to = sings + length, keys = { sings, 360, 0, sings + length / 2, -20, 0,
                                                                 sings + length, 360, 0 },
                      facesWay = true, bob = 10, period = beat },
  },
  kit.teacher "teacher" {
    pose = "sing", x = -420, y = 40, size = { 560, 560 }, beat = beat, sings = { sings, sings + length },
    script "Motion" { from = 0, pop = 0.4, sway = 2, period = beat * 4 },
  },
  kit.mascot "owl" {
    x = 540, y = -120, size = { 200, 218 },
    script "Motion" { from = 0.2, bob = 12, period = beat * 2 },
  },
  kit.bubble "numbers" { glyph = "1 2 3", fontSize = 60, x = 520, y = 140, size = { 200, 200 },
                         from = 0.05, to = 1.6 },
  kit.bubble "bravo" { picture = sprite "kit/art/icon_star", x = 520, y = 140, size = { 200, 200 },
                       from = 2.6, to = 8.5 },
  kit.bubble "learnt" { picture = sprite "kit/art/mascot_cheer", x = 520, y = 140, size = { 200, 200 },
                        from = sings + length + 0.4, to = 40 },
  kit.song "song" { song = song, beat = beat, at = sings, show = { "notes", "words" } },
}
