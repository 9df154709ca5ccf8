-- The staff lesson's video: the owl sends the child to the staff; after the branch the teacher sings "Mary Had a
-- Little Lamb" on the meadow, its words lit as they are sung, and the lamb trots along.
local beat = 60 / 120           -- the song's quarter note
local song = {
  { words = { "玛", "丽", "有", "只", "小", "羊", "羔" }, beats = { 1, 1, 1, 1, 1, 1, 2 } },
  { words = { "小", "羊", "羔", "小", "羊", "羔" }, beats = { 1, 1, 2, 1, 1, 2 } },
  { words = { "玛", "丽", "有", "只", "小", "羊", "羔" }, beats = { 1, 1, 1, 1, 1, 1, 1 } },
  { words = { "毛", "儿", "白", "得", "像", "雪" }, beats = { 1, 1, 1, 1, 1, 4 } },
}
local sings = 15                -- after the well-done picture of the timeline (8 s to 14 s)
local length = kit.songLength(song, beat)

return canvas "StaffBranch" {
  kit.backdrop "meadow" { anchor = "stretch" },
  image "lamb" {
    sprite = sprite "lessons/little-lamb/lamb", size = { 250, 200 }, y = 30, raycastTarget = false,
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
  kit.bubble "staff" { icon = "score", x = 520, y = 140, size = { 200, 200 }, from = 0.05, to = 6.5 },
  kit.bubble "bravo" { picture = sprite "kit/art/icon_star", x = 520, y = 140, size = { 200, 200 },
                       from = 8, to = 14 },
  kit.bubble "learnt" { picture = sprite "kit/art/mascot_cheer", x = 520, y = 140, size = { 200, 200 },
                        from = sings + length + 0.4, to = 40 },
  kit.song "song" { song = song, beat = beat, at = sings, show = { "words" } },
}
