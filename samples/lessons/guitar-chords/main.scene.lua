-- The chord lesson's video: the owl names the two practices (three chords, then strumming along the metronome);
-- after them the teacher strums C, G and Em, a bar each, their names lit as they are played.
local beat = 60 / 80            -- the strumming's quarter note
local chords = kit.songs.threeChords
local plays = 10                -- after the well-done picture of the timeline (3.5 s to 9.5 s)
local length = kit.songLength(chords, beat)
-- How each chord is held, from the thinnest string, as the lesson's chord practice has them.
local shapes = { C = { 0, 1, 0, 2, 3, -1 }, G = { 3, 0, 0, 0, 2, 3 }, Em = { 0, 0, 0, 2, 2, 0 } }

-- The diagram of the chord being strummed, beside the teacher.
local boxes, at = {}, plays
for _, line in ipairs(chords) do
  for _, chord in ipairs(line.chords) do
    local bar = chord[2] * beat
    boxes[#boxes + 1] = kit.chordBox("box" .. #boxes + 1) { chord = chord[1], frets = shapes[chord[1]], x = 330, y = 60,
                                                            from = at, to = at + bar }
    at = at + bar
  end
end

return canvas "GuitarChords" {
  kit.backdrop "stage" { anchor = "stretch" },
  kit.sparkles "stars" { beat = beat },
  kit.teacher "teacher" {
    pose = "guitar", x = -150, y = -40, size = { 600, 600 }, beat = beat, strums = { plays, plays + length },
    script "Motion" { from = 0, pop = 0.4, bob = 5, period = beat * 2 },
  },
  kit.mascot "owl" {
    x = 480, y = -170, size = { 200, 218 },
    script "Motion" { from = 0.2, bob = 14, period = beat * 2 },
  },
  kit.bubble "chords" { picture = sprite "lesson/video/art/guitar_alone", x = 470, y = 110, size = { 220, 220 },
                        from = 0.05, to = 1.6 },
  kit.bubble "strum" { picture = sprite "kit/art/icon_clock", x = 470, y = 110, size = { 220, 220 },
                       from = 1.55, to = 2.6 },
  kit.bubble "bravo" { picture = sprite "kit/art/icon_star", x = 470, y = 110, size = { 220, 220 },
                       from = 3.6, to = 9.5 },
  kit.bubble "learnt" { picture = sprite "kit/art/mascot_cheer", x = 470, y = 110, size = { 220, 220 },
                        from = plays + length + 0.4, to = 40 },
  panel "diagrams" (boxes),
  kit.song "chords" { song = chords, beat = beat, at = plays, show = { "chords" } },
}
