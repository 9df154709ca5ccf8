-- options: --game 87
-- The melody-memory game (type 87) played through on a real piano while the camera films, and then left by the back
-- button from the film's end panel rather than by its "完成": both melodies were played, so the run is recorded all
-- the same, once, as "完成" would have recorded it, and the child comes home with no card over it.
local endings = require "steps.endings"
local snow = require "steps.snow_monster"
local game, childsTurn = snow.game, snow.childsTurn

step "both melodies, heard"
waitUntil(game .. "/Piano/KeyBoard", 15, "the game")
childsTurn(1)
play "C4:0.6 -:0.6 E4:0.6 -:0.6 G4:0.6"
waitUntil(function() return text(game .. "/ScoreBg/ScoreText") == "30" end, 5, "three notes heard")
childsTurn(2)
play "G4:0.6 -:0.6 E4:0.6 -:0.6 C5:0.6"
waitUntil(function() return text(game .. "/ScoreBg/ScoreText") == "60" end, 5, "three more")
waitUntil(function() return visible(game .. "/GameEnd") end, 30, "the end panel")
wait(1)
endings.leftWaiting("panel", { { '"completed_status":"0","game_id":"87"', 'as "完成" reports it' } })
