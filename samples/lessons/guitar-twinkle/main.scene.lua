-- The guitar lesson's video: the teacher on the stage with a guitar. While the first band is over the video the
-- teacher strums along with it without a sound; then the teacher plays the song and the second band follows the
-- video. The bands show the chords and the words in time. The owl says what comes next.
local beat = 60 / 72            -- the song's quarter note
local leadIn = 4 * beat         -- the band's bar before the tune
local alongBand = 2.0 + 4 + leadIn   -- the first band plays at 2 s and counts 4 s down
local withVideo = 35.5 + leadIn      -- the second band plays at 35.5 s, with no count-down
local song = kit.songs.twinkleOnGuitar
local length = kit.songLength(song, beat)
-- While a band is over the lesson, the lesson raises the video by 300 and the band covers the screen's lowest 340:
-- what matters stands between 335 below the middle and 75 above it, which stays in sight.

return canvas "GuitarTwinkle" {
  kit.backdrop "stage" { anchor = "stretch" },
  kit.sparkles "stars" { beat = beat },
  kit.teacher "teacher" {
    pose = "guitar", x = -150, y = -130, size = { 400, 400 }, beat = beat,
    strums = { alongBand, alongBand + length, withVideo, withVideo + length },
    sings = { withVideo, withVideo + length - beat },
    script "Motion" { from = 0, pop = 0.4, bob = 5, period = beat * 2 },
  },
  kit.mascot "owl" {
    x = 480, y = -170, size = { 200, 218 },
    script "Motion" { from = 0.2, bob = 14, period = beat * 2 },
  },
  -- Before each band, and after the first: what comes next.
  kit.bubble "band" { picture = sprite "lesson/video/art/guitar_alone", x = 260, y = -30, size = { 200, 200 },
                      from = 0.2, to = 1.9 },
  kit.bubble "bravo" { picture = sprite "kit/art/icon_star", x = 260, y = -30, size = { 200, 200 },
                       from = alongBand + length + 0.3, to = 28.4 },
  kit.bubble "along" { picture = sprite "lesson/video/art/guitar_alone", x = 260, y = -30, size = { 200, 200 },
                       from = 34.6, to = 37.5 },
  kit.bubble "bye" { picture = sprite "kit/art/mascot_cheer", x = 260, y = -30, size = { 200, 200 },
                     from = 56.0, to = 60 },
}
