-- Run by the games benchmark with --game 88: the older grand staff waits at each note of its first part until it
-- hears it. Each note is played into the microphone the moment its key lights, and the time until the points change
-- is logged on the app's clock.
local heardNotes = require "steps.heard"

local game = "GameShowScene/Host/PianoGameForMusicScore(Clone)"
local keys = game .. "/Keyborad/Keyboard/KeyScroll/KeyContent/PianoCom/whiteKeyGroup/"
local key = { C4 = "40-C  -小字1组", G4 = "47-G  -小字1组" }
local midi = { C4 = 60, G4 = 67 }
local score = game .. "/ScoreBg/ScoreText"
-- A lit key takes the kit's grass.
local lit = "#00FE30FF"

waitUntil(game .. "/MaskPanel", 15, "the game")
waitUntil(function() return not visible(game .. "/MaskPanel") end, 20, "the score to start")
for _, note in ipairs({ "C4", "C4", "G4", "G4" }) do
  waitUntil(function() return find(keys .. key[note]).color == lit end, 8, "the key of " .. note)
  local before, heard = text(score), now()
  -- Heard from now on; `play` would wait out the note before it returns.
  __hear({ { midi[note], 0.6, 0 } }, "instrument")
  if not heardNotes.judged(function() return text(score) ~= before end, heard, "the note " .. note) then return end
  wait(0.7)
end
