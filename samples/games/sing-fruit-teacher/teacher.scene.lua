-- The teacher's video of the sing fruit game: the teacher counts the bar of rest on the beat, sings the first line of
-- "小星星" (the teacher's section), then listens with an arm open while the child sings the second line.
local beat = 60 / 72            -- the song's quarter note
local sings = 4 * beat          -- after the bar of rest
local line = 8 * beat           -- one line of the song

return canvas "SingFruitTeacher" {
  kit.backdrop "stage" { anchor = "stretch" },
  kit.sparkles "stars" { beat = beat },
  kit.teacher "teacher" {
    pose = "sing", x = -120, y = -30, size = { 560, 560 }, beat = beat, sings = { sings, sings + line - 0.2 },
    script "Motion" { bob = 5, period = beat * 2 },
  },
  -- The child's turn: a microphone in a bubble while the second line is sung.
  kit.bubble "yourTurn" { icon = "microphone", x = 300, y = 90, size = { 220, 220 }, from = sings + line, to = 17 },
}
