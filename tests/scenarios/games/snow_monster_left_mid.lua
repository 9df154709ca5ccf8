-- options: --game 87
-- The melody-memory game (type 87) left by the back button mid-run: the child has played the first melody and leaves
-- while its ending sound still plays. The run was not played to its end, so nothing is recorded, and the child comes
-- home with no card over it.
local snow = require "steps.snow_monster"
local game, childsTurn = snow.game, snow.childsTurn

step "the first melody, heard"
waitUntil(game .. "/Piano/KeyBoard", 15, "the game")
childsTurn(1)
play "C4:0.6 -:0.6 E4:0.6 -:0.6 G4:0.6"
waitUntil(function() return text(game .. "/ScoreBg/ScoreText") == "30" end, 5, "three notes heard")

step "the back button at once: nothing recorded, and the child is home"
tap "GameShowScene/Back"
waitUntil(function() return __locate("MainCanvas/PanelLayer/HomePanel/Buttons/GrownUpButton")[1] ~= nil end, 15,
          "the home screen after the back button")
wait(10)
local sent = requests("mini/upload_data/")
expect(#sent == 0, "a run left mid-way is not recorded: " .. tostring(sent[1]))
expect(not exists("GameOverPanel"), "no card over the home screen")
