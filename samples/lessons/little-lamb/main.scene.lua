-- The staff lesson's video: the owl asks the child to watch the staff (shown over the video from 1 s to 6 s), then
-- sends the child to play it (the branch at 7 s); after the well-done picture (8 s to 14 s) the teacher sings
-- "Mary Had a Little Lamb" with its words lit as the lamb trots along, and the owl says well done.
local beat = 60 / 120           -- the song's quarter note
local song = kit.songs.littleLamb
local sings = 14.5
local length = kit.songLength(song, beat)

return canvas "LittleLamb" {
  kit.backdrop "meadow" { anchor = "stretch" },
  image "lamb" {
    sprite = sprite "lessons/little-lamb/lamb", size = { 250, 200 }, x = 120, y = -60, raycastTarget = false,
    script "Motion" { keys = { sings, 120, 0, sings + length / 2, -120, 0, sings + length, 120, 0 },
                      facesWay = true, bob = 10, period = beat },
  },
  kit.teacher "teacher" {
    pose = "sing", x = -420, y = 40, size = { 560, 560 }, beat = beat, sings = { sings, sings + length },
    script "Motion" { from = 0, pop = 0.4, bob = 6, period = beat * 2 },
  },
  kit.mascot "owl" {
    x = 480, y = -170, size = { 200, 218 },
    script "Motion" { from = 0.2, bob = 14, period = beat * 2 },
  },
  kit.bubble "staff" { icon = "score", x = 470, y = 110, size = { 220, 220 }, from = 0.05, to = 1.9 },
  kit.bubble "play" { icon = "note", x = 470, y = 110, size = { 220, 220 }, from = 5.8, to = 7.1 },
  kit.bubble "bravo" { picture = sprite "kit/art/icon_star", x = 470, y = 110, size = { 220, 220 },
                       from = 8.1, to = 14 },
  kit.bubble "learnt" { picture = sprite "kit/art/mascot_cheer", x = 470, y = 110, size = { 220, 220 },
                        from = 31.0, to = 40 },
  kit.song "song" { song = song, beat = beat, at = sings, show = { "words" } },
}
