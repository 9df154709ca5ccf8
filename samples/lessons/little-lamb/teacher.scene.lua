-- The teacher's video of the staff branch, under the child's staff: after the staff's bar of lead-in the teacher
-- sings "Mary Had a Little Lamb" with its words lit, as the staff above runs, and the lamb trots along.
local beat = 60 / 120           -- the song's quarter note
local song = kit.songs.littleLamb
local sings = 4 * beat          -- the staff's bar of lead-in
local length = kit.songLength(song, beat)

return canvas "StaffTeacher" {
  kit.backdrop "meadow" { anchor = "stretch" },
  image "lamb" {
    sprite = sprite "lessons/little-lamb/lamb", size = { 250, 200 }, y = 30, raycastTarget = false,
    script "Motion" { keys = { sings, 360, 0, sings + length / 2, -20, 0, sings + length, 360, 0 },
                      facesWay = true, bob = 10, period = beat },
  },
  kit.teacher "teacher" {
    pose = "sing", x = -420, y = 40, size = { 560, 560 }, beat = beat, sings = { sings, sings + length },
    script "Motion" { bob = 6, period = beat * 2 },
  },
  kit.song "song" { song = song, beat = beat, at = sings, show = { "words" } },
}
