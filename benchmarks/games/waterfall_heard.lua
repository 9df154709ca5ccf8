-- Run by the games benchmark with --game 116: the keyboard waterfall on a real piano. Each note is played into the
-- microphone the moment its block reaches the keys (its key lights), and the time until the points change, that is
-- until its block has taken its colour, is logged on the app's clock.
local heardNotes = require "steps.heard"

local game = "GameShowScene/Host/GRhythm_PianoWaterfallFlowGamePrefab(Clone)"
local keys = game .. "/Field/Content/Zoom/PianoCom/whiteKeyGroup/"
local key = { C3 = "28-C   -小字组", G3 = "35-G  -小字组", C4 = "40-C  -小字1组", E4 = "44-E  -小字1组",
              G4 = "47-G  -小字1组" }
local midi = { C3 = 48, G3 = 55, C4 = 60, E4 = 64, G4 = 67 }
local score = game .. "/ScoreBg/ScoreText"

waitUntil(function() return exists(game .. "/SelectPiano") end, 20, "the game")
tap(game .. "/SelectPiano")
for _, note in ipairs({ "C4", "E4", "C3", "G3", "G4" }) do
  waitUntil(function() return find(keys .. key[note]).color ~= "#FFFFFFFF" end, 20, "the key of " .. note)
  local before, heard = text(score), now()
  -- Heard from now on; `play` would wait out the note before it returns.
  __hear({ { midi[note], 0.5, 0 } }, "instrument")
  if not heardNotes.judged(function() return text(score) ~= before end, heard, "the note " .. note) then return end
end
