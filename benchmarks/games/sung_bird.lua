-- Run by the games benchmark with --game 2 (two birds on Sol and Mi) or --game 9 (five birds on Do to Sol): each
-- bird's note is sung, steady, into the microphone once the bird waits, and the time until the bird is set free
-- (its counter moves on) is logged on the app's clock.
local heardNotes = require "steps.heard"

local pages = {
  { game = "GameShowScene/Host/TwoBirdGameLayer(Clone)/", notes = { 67, 64, 67, 64 } },
  { game = "GameShowScene/Host/FiveBirdGameLayer(Clone)/", notes = { 60, 62, 64, 65, 67 } },
}
local function page()
  for _, p in ipairs(pages) do
    if exists(p.game .. "Scroll View/contentNode/twoBirdbeatContentNode/ccNode-0") then return p end
  end
end

waitUntil(function() return page() ~= nil end, 15, "the first bird")
local p = page()
local counter = p.game .. "VoiceGameCount/BirdNumBG/ResuceText"
-- The clock starts with the listening, after the count-down.
waitUntil(function() return text(p.game .. "VoiceGameCount/TimeBG/TimeText") ~= "00:00" end, 15, "the clock")
wait(0.5)
for _, midi in ipairs(p.notes) do
  local before, heard = text(counter), now()
  -- Heard from now on; `sing` would wait out the note before it returns.
  __hear({ { midi, 0.8, 0 } }, "voice")
  if not heardNotes.judged(function() return text(counter) ~= before end, heard, "the bird of " .. midi) then return end
  -- The note ends, the bird flies off and the next one waits.
  waitUntil(function() return now() >= heard + 2.0 end, 5, "the next bird")
end
