-- The video of the lesson "play along with the teacher": the owl sends the child to the branch, where the teacher's
-- own video plays over the band; after it the teacher plays and sings the song again, its chords and words lit in
-- time, and the owl says well done.
local beat = 60 / 72            -- the song's quarter note
local song = kit.songs.twinkleOnGuitar
local plays = 9.5               -- after the well-done picture of the timeline (2.5 s to 8.5 s)
local length = kit.songLength(song, beat)

return canvas "GuitarTeacher" {
  kit.backdrop "stage" { anchor = "stretch" },
  kit.sparkles "stars" { beat = beat },
  kit.teacher "teacher" {
    pose = "guitar", x = -150, y = -40, size = { 600, 600 }, beat = beat,
    strums = { plays, plays + length }, sings = { plays, plays + length - beat },
    script "Motion" { from = 0, pop = 0.4, bob = 5, period = beat * 2 },
  },
  kit.mascot "owl" {
    x = 480, y = -170, size = { 200, 218 },
    script "Motion" { from = 0.2, bob = 14, period = beat * 2 },
  },
  -- The branch at 1.5 s, well done after it, and the song learnt.
  kit.bubble "along" { picture = sprite "lesson/video/art/guitar_alone", x = 470, y = 110, size = { 220, 220 },
                       from = 0.05, to = 1.6 },
  kit.bubble "bravo" { picture = sprite "kit/art/icon_star", x = 470, y = 110, size = { 220, 220 },
                       from = 2.6, to = 8.5 },
  kit.bubble "learnt" { picture = sprite "kit/art/mascot_cheer", x = 470, y = 110, size = { 220, 220 },
                        from = plays + length + 0.4, to = 40 },
  kit.song "song" { song = song, beat = beat, at = plays, show = { "chords", "words" } },
}
