-- Run by the practice benchmark: the staff practice from its card, "Hot Cross Buns" played into the microphone on
-- the beat, note for note. For each note the time from its onset in the microphone until its head on the staff
-- takes a judged colour is logged on the app's clock.
local s = "MusicalNotationScene"
local beats = s .. "/sheet/scrollViewNode/score/content/track-0/beatContentNode/"
local plain = "#000000FF"

-- The tune after its lead-in bar, as played: note and length in seconds at the score's 120 beats a minute.
local tune = {
  { "B4", 0.5 }, { "A4", 0.5 }, { "G4", 1 }, { "B4", 0.5 }, { "A4", 0.5 }, { "G4", 1 },
  { "G4", 0.25 }, { "G4", 0.25 }, { "G4", 0.25 }, { "G4", 0.25 },
  { "A4", 0.25 }, { "A4", 0.25 }, { "A4", 0.25 }, { "A4", 0.25 },
  { "B4", 0.5 }, { "A4", 0.5 }, { "G4", 1 },
}
local leadIn = 2
local midi = { G4 = 67, A4 = 69, B4 = 71 }

openCard("practice", "staff-play")
waitUntil(s .. "/TopBar/Buttons/PlayButton", 20, "the practice screen")
frames(3)
tap(s .. "/TopBar/Buttons/PlayButton")
local start = now()
local heard = { { -1, leadIn, 0 } }
local onsets, at = {}, start + leadIn
for i, note in ipairs(tune) do
  heard[#heard + 1] = { midi[note[1]], note[2], 0 }
  onsets[i] = at
  at = at + note[2]
end
-- Heard from now on, in time with the score that has just started.
__hear(heard, "instrument")

-- Beat i + 1 of the track is note i (beat 0 is the lead-in's rest). A head is looked at every frame. A note whose
-- head takes no colour within the limit after its onset was never judged: it is logged at the limit, as the games'
-- heard notes are (benchmarks/games/steps/heard.lua), and the run goes on to the end of the tune.
local limit = 3
local judged, count = {}, 0
while count < #tune do
  for i = 1, #tune do
    if not judged[i] then
      local head = find(beats .. "ccNode-" .. i .. "/imageNode-doColor")
      if head and head.color ~= plain then
        judged[i] = true
        count = count + 1
        log(string.format("judged_ms %.1f", (now() - onsets[i]) * 1000))
      elseif now() >= onsets[i] + limit then
        judged[i] = true
        count = count + 1
        log(string.format("unjudged_ms %.1f note %d (%s)", limit * 1000, i, tune[i][1]))
      end
    end
  end
  frames(1)
end
