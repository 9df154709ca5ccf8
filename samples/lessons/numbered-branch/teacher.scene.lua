-- The teacher's video of the numbered branch, shown over the child's line: after a bar of lead-in the teacher sings
-- "Two Tigers" with its numbered notes and words lit, as the line under it runs.
local beat = 60 / 96            -- the song's quarter note
local song = kit.songs.twoTigers
local sings = 4 * beat          -- the line's bar of lead-in
local length = kit.songLength(song, beat)

return canvas "NumberedTeacher" {
  kit.backdrop "meadow" { anchor = "stretch" },
  image "tiger" {
    sprite = sprite "lessons/two-tigers/tiger_no_tail", size = { 260, 184 }, y = 40, raycastTarget = false,
    script "Motion" { keys = { sings, 360, 0, sings + length / 2, -20, 0, sings + length, 360, 0 },
                      facesWay = true, bob = 10, period = beat },
  },
  kit.teacher "teacher" {
    pose = "sing", x = -420, y = 40, size = { 560, 560 }, beat = beat, sings = { sings, sings + length },
    script "Motion" { bob = 6, period = beat * 2 },
  },
  kit.song "song" { song = song, beat = beat, at = sings, show = { "notes", "words" } },
}
