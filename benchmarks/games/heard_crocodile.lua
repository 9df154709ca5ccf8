-- Run by the games benchmark with --game 86: each fish is sung the moment it has arrived, and the time from the tone
-- entering the microphone to the points changing is logged on the app's clock.
local heardNotes = require "steps.heard"

local game = "GameShowScene/Host/SmallCrocodileGame(Clone)"
local picture = game .. "/ContentNode/SinglePictureBeatContentNode/sccNode-0/simageNode"
local score = game .. "/Bg/ScoreBg/ScoreText"

local function arrived()
  local p = find(picture)
  return p and p.visible and p.rect and math.abs(p.rect[1] + p.rect[3] / 2 - screenSize()[1] / 2) < 4
end

waitUntil(game .. "/Bg", 20, "the game")
wait(8)
for _, midi in ipairs({ 60, 62, 64, 60 }) do
  waitUntil(arrived, 15, "the fish of " .. midi)
  frames(2)
  local before, heard = text(score), now()
  -- Heard from now on; `sing` would wait out the note before it returns.
  __hear({ { midi, 0.8, 0 } }, "voice")
  if not heardNotes.judged(function() return text(score) ~= before end, heard, "the fish of " .. midi) then return end
  -- The picture answered stays a moment; the next one counts from its own arrival.
  waitUntil(function() return not arrived() end, 5, "the fish of " .. midi .. " gone")
end
