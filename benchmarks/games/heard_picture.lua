-- Run by the games benchmark with --game 83: each picture is answered on a real piano the moment it has arrived, and
-- the time from the tone entering the microphone to the points changing is logged on the app's clock.
local heardNotes = require "steps.heard"

local game = "GameShowScene/Host/SinglePicturePlayGameLayer(Clone)"
local picture = game .. "/ContentNode/SinglePictureBeatContentNode/ccNode-0/imageNode"
local score = game .. "/Bg/ScoreBg/ScoreText"

local function arrived()
  local p = find(picture)
  return p and p.visible and p.rect and math.abs(p.rect[1] + p.rect[3] / 2 - screenSize()[1] / 2) < 4
end

waitUntil(game .. "/Keyboard", 20, "the game")
wait(4)
-- The sample asks Mi, Do, Sol, then a pair and a three of black keys (one key of each answers it), then Mi low.
for _, midi in ipairs({ 64, 60, 67, 61, 66, 52 }) do
  waitUntil(arrived, 15, "the picture of " .. midi)
  frames(2)
  local before, heard = text(score), now()
  -- Heard from now on; `play` would wait out the note before it returns.
  __hear({ { midi, 0.6, 0 } }, "instrument")
  if not heardNotes.judged(function() return text(score) ~= before end, heard, "the note " .. midi) then return end
end
