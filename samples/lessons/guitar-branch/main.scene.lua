-- The guitar challenge's video: the owl sends the child to the challenge; after it the teacher plays and sings the
-- song the child has just played, its chords and words lit in time, and the owl says well done.
return kit.guitarSongVideo "GuitarBranch" { song = kit.songs.twinkleOnGuitar, tempo = 72, sendsTo = "challenge" }
