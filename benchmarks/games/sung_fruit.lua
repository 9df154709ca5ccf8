-- Run by the games benchmark with --game 93: after the count of three the first line of "小星星" is sung into the
-- microphone, each note from its beat's own moment (72 a minute, after a bar of rest), and the time from the note's
-- onset until its points show is logged on the app's clock.
local heardNotes = require "steps.heard"

local game = "GameShowScene/Host/SingFruitGameLayer(Clone)/"
local points = game .. "Bg/ScorePanel/Text"
local count = game .. "CountDownPanel(Clone)/centerBg"
local beat, bar = 60 / 72, 4 * 60 / 72
local notes = { 60, 60, 67, 67, 69, 69 }

waitUntil(function() return visible(count) end, 30, "the count of three")
waitUntil(function() return not visible(count) end, 6, "the start of the score")
local start = now()
for i, midi in ipairs(notes) do
  local onset = start + bar + (i - 1) * beat
  waitUntil(function() return now() >= onset end, 10, "the beat of note " .. i)
  local before, heard = text(points), now()
  -- Heard from now on; `sing` would wait out the note before it returns.
  __hear({ { midi, beat - 0.05, 0 } }, "voice")
  if not heardNotes.judged(function() return text(points) ~= before end, heard, "note " .. i) then return end
end
