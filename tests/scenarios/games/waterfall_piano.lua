-- options: --game 116
-- The keyboard waterfall (type 116) on a real piano: the child moves the switch to the piano, a cover says to play
-- the piano, and each note is played into the microphone as its block reaches the keys; every heard note counts.
local waterfall = require "steps.waterfall"
local looks = require "steps.looks"
local game = waterfall.game

waterfall.start("waterfall_piano_start.png")
tap(game .. "/SelectPiano")
waitUntil(function() return visible(game .. "/KeyMask") end, 5, "the cover over the screen keys")
for _, note in ipairs({ "C4", "E4", "C3", "G3", "G4" }) do
  local key = waterfall.keyPath(note)
  waitUntil(function() return find(key).color ~= "#FFFFFFFF" end, 15, "the key of " .. note .. " to light")
  play(note .. ":0.5")
end
waitUntil(function() return text(game .. "/ScoreBg/ScoreText") == "50" end, 5, "five notes heard")
looks.check "waterfall_piano_mid"
screenshot "waterfall_piano_mid.png"
local sent = waterfall.ended("waterfall_piano_end.png", "won", { stars = 3 }) -- every note heard: all three stars
expect(sent:find('"completed_status":"0"', 1, true) ~= nil, "every note heard passes: " .. sent)
