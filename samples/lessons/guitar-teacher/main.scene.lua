-- The video of the lesson "play along with the teacher": the owl sends the child to the branch, where the teacher's
-- own video plays over the band; after it the teacher plays and sings the song again, its chords and words lit in
-- time, and the owl says well done.
return kit.guitarSongVideo "GuitarTeacher" { song = kit.songs.twinkleOnGuitar, tempo = 72, sendsTo = "along" }
