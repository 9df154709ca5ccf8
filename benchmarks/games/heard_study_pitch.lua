-- Run by the games benchmark with --game 89: each note is played on a piano the moment its bubble has brought it,
-- and the time from the tone entering the microphone to the game's answer is logged on the app's clock: the monster
-- opens its mouth and pulls the note off the staff. The note scores once it has flown into the mouth, a flight of
-- the game's own speed; that time is logged too.
local heardNotes = require "steps.heard"

local game = "GameShowScene/Host/GRhythm_StudyPitchGame(Clone)"
local score = game .. "/ScoreBg/ScoreText"
local monster = game .. "/Monster"

local function taking() return (find(monster).sprite or ""):find("monster_eat", 1, true) ~= nil end

waitUntil(game .. "/StaffCard", 20, "the game")
waitUntil(function() return not visible(game .. "/StaffCard/Mask") end, 30, "the count-down over")
-- The first bubble comes a moment after the count-down: a child plays once it has brought the note, not before.
waitUntil(function() return exists(game .. "/QiPaoPoint/qipao") end, 15, "the first bubble")
for _, midi in ipairs({ 60, 60, 67, 67 }) do
  -- The note is on the staff once its bubble is gone.
  waitUntil(function() return not exists(game .. "/QiPaoPoint/qipao") end, 15, "the note of " .. midi)
  local before, heard = text(score), now()
  __hear({ { midi, 0.6, 0 } }, "instrument")
  if not heardNotes.judged(function() return taking() or text(score) ~= before end, heard, "the note " .. midi) then
    return
  end
  waitUntil(function() return text(score) ~= before end, 3, "the note " .. midi .. " eaten")
  log(string.format("eaten after %.1f ms", (now() - heard) * 1000))
  waitUntil(function() return exists(game .. "/QiPaoPoint/qipao") or text(score) == "40" end, 10, "the next bubble")
end
