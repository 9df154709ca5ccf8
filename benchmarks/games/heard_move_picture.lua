-- Run by the games benchmark with --game 82: the strip stops at each note, which is played on a real piano the
-- moment it waits there, and the time from the tone entering the microphone to the points changing is logged on the
-- app's clock.
local heardNotes = require "steps.heard"

local game = "GameShowScene/Host/MovePicturePlayGamePractice(Clone)/MovePicturePlayGameLayer"
local score = game .. "/Bg/ScoreBg/ScoreText"
local cursor = game .. "/Cursor"

local function waiting(k)
  local p, c = find(game .. "/ContentPanel/ContentNode/BeatContentNode/ccNode-" .. k .. "/imageNode"), find(cursor)
  if not (p and p.rect and c and c.rect) then return false end
  return math.abs((p.rect[1] + p.rect[3] / 2) - (c.rect[1] + c.rect[3] / 2)) < 12
end

waitUntil(game .. "/Keyboard", 20, "the game")
wait(4)
for k, midi in ipairs({ 60, 60, 67, 67, 69, 69, 67 }) do
  waitUntil(function() return waiting(k) end, 15, "beat " .. k)
  wait(0.3)
  local before, heard = text(score), now()
  __hear({ { midi, 0.6, 0 } }, "instrument")
  if not heardNotes.judged(function() return text(score) ~= before end, heard, "beat " .. k) then return end
end
