-- The teacher's video of the tab branch, over the child's band: the teacher counts the band's bar of lead-in on the
-- beat, then plays and sings "Twinkle, Twinkle, Little Star" as the band under it runs, its chords and words lit.
local beat = 60 / 72            -- the song's quarter note
local song = kit.songs.twinkleOnGuitar
local plays = 4 * beat          -- the band's bar of lead-in
local length = kit.songLength(song, beat)

return canvas "GuitarTeacherPlays" {
  kit.backdrop "stage" { anchor = "stretch" },
  kit.sparkles "stars" { beat = beat },
  kit.teacher "teacher" {
    pose = "guitar", x = -150, y = -40, size = { 600, 600 }, beat = beat,
    strums = { plays, plays + length }, sings = { plays, plays + length - beat },
    script "Motion" { bob = 5, period = beat },
  },
  kit.song "song" { song = song, beat = beat, at = plays, show = { "chords", "words" } },
}
