-- Run by the games benchmark: sight-singing from its card, the first line of "两只老虎" sung into the microphone in
-- time, note for note. For each note the time from its onset in the microphone until its head on the staff takes a
-- judged colour is logged on the app's clock.
local heardNotes = require "steps.heard"

local game = "Canvas/HomeWorkContainer/MNModeSingLayer(Clone)/"
local beats = game .. "staffCard/staff/content/track-0/beatContentNode/"
local count = game .. "countdownContentNode"
local plain = "#000000FF"

-- After the count-in the score's bar of rest, then quarters of 0.75 s at 80 a minute, each sung a little short.
local rest = 3
local tune = { 60, 62, 64, 60, 60, 62, 64, 60 }

openCard("games", "sight-singing")
waitUntil(game .. "staffCard/staff", 20, "the staff")
waitUntil(function() return find(count) and find(count).active end, 20, "the count-in")
waitUntil(function() return not find(count).active end, 20, "the run")
local start = now()
local heard = { { -1, rest } }
local onsets = {}
for i, midi in ipairs(tune) do
  heard[#heard + 1] = { midi, 0.7 }
  heard[#heard + 1] = { -1, 0.05 }
  onsets[i] = start + rest + 0.75 * (i - 1)
end
-- Heard from now on, in time with the score that has just started.
__hear(heard, "voice")

-- Beat i of the track is note i. A head is looked at every frame; the staff shows one line of the song at a time,
-- so only the heads drawn when their note is judged are counted.
local judged, count = {}, 0
local last = onsets[#tune] + 0.75
waitUntil(function()
  for i = 1, #tune do
    if not judged[i] and now() >= onsets[i] then
      local head = find(beats .. "ccNode-" .. i .. "/imageNode-doColor")
      if head and head.color ~= plain then
        judged[i] = true
        count = count + 1
        log(string.format("judged_ms %.1f %s", (now() - onsets[i]) * 1000, head.color))
      end
    end
  end
  return count == #tune or now() > last + 2
end, last - now() + 5, "the line judged")
log("judged " .. count .. " of " .. #tune)
-- A head never coloured is a note never judged, which the benchmark counts against the figure.
for i = 1, #tune do
  if not judged[i] then log(string.format("unjudged_ms %.1f the note %d", heardNotes.limitSeconds * 1000, i)) end
end
