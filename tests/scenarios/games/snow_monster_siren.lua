-- options: --game 87
-- Melody memory (type 87) heard through the piano's microphone, by a child who sings a siren up the octave over and
-- over, a semitone every 60 ms, without listening to the melody: a voice sliding through a note plays none of it, so
-- the melodies are not played back and the run does not end. Leaving it by the back button records nothing, and the
-- child comes home with no card over it.
local snow = require "steps.snow_monster"
local game = snow.game

step "the siren, sung on through the child's turn"
waitUntil(game .. "/Piano/KeyBoard", 15, "the game")
snow.childsTurn(1)
local steps = {}
for _, n in ipairs({ "C4", "C#4", "D4", "D#4", "E4", "F4", "F#4", "G4", "G#4", "A4", "A#4", "B4", "C5" }) do
  steps[#steps + 1] = n .. ":0.06"
end
local siren = table.concat(steps, " ")
for _ = 1, 40 do sing(siren) end
local score = tonumber(text(game .. "/ScoreBg/ScoreText")) or 0
expect(score < 30, "the siren plays no melody back: " .. score)
expect(not visible(game .. "/GameEnd"), "the run has not ended")

step "the back button: nothing recorded, and the child is home"
tap "GameShowScene/Back"
waitUntil(function() return __locate("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton")[1] ~= nil end, 15,
          "the home screen after the back button")
wait(5)
local sent = requests("mini/upload_data/")
expect(#sent == 0, "a run left mid-way is not recorded: " .. tostring(sent[1]))
expect(not exists("GameOverPanel"), "no card over the home screen")
