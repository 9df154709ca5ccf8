-- options: --game 87
-- The melody-memory game (type 87) on a real piano: after each melody's "your turn" the child plays it into the
-- microphone; each heard note plays its group, worth 10 points.
local looks = require "steps.looks"
local snow = require "steps.snow_monster"
local game, childsTurn = snow.game, snow.childsTurn

step "the first melody, heard"
waitUntil(game .. "/Piano/KeyBoard", 15, "the game")
childsTurn(1)
play "C4:0.6 -:0.6 E4:0.6 -:0.6 G4:0.6"
waitUntil(function() return text(game .. "/ScoreBg/ScoreText") == "30" end, 5, "three notes heard")
looks.check "snow_monster_heard"
screenshot "snow_monster_heard.png"

step "the second melody, heard"
childsTurn(2)
play "G4:0.6 -:0.6 E4:0.6 -:0.6 C5:0.6"
waitUntil(function() return text(game .. "/ScoreBg/ScoreText") == "60" end, 5, "three more")
waitUntil(function() return visible(game .. "/GameEnd") end, 30, "the end panel")
