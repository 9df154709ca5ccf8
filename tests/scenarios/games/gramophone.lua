-- options: --game 67
-- The gramophone played to its end: a record dropped beside the gramophone slides back, one dropped on it plays the
-- music with a progress bar, and the end of the music is reported to the server once.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GramophoneGame(Clone)"
local record = game .. "/point/record"

step "the gramophone opens with the record at rest"
waitUntil(record, 15, "the record")
wait(4) -- the start-up advert has gone
expect(visible(game .. "/point/record/hand"), "the hand shows where to drag")
expect(not visible(game .. "/Progress"), "no music before the record is placed")
looks.check "gramophone_start"
screenshot "gramophone_start.png"

step "a record dropped beside the gramophone goes back"
drag(record, { by = { 120, 260 } }, 0.5)
wait(1)
expect(visible(game .. "/point/record/hand"), "the hand shows again")
expect(not visible(game .. "/Progress"), "still no music")

step "a record dropped on the gramophone plays the music"
drag(record, game .. "/gramophone/point/Image", 0.6)
wait(1.5)
expect(visible(game .. "/Progress"), "the progress bar shows while the music plays")
expect(visible(game .. "/gramophone/beat"), "the notes pulse with the music")
expect(#requests("mini/upload_data/") == 0, "nothing is reported before the music ends")
looks.check "gramophone_playing"
screenshot "gramophone_playing.png"

step "the end of the music is reported"
waitUntil(function() return exists("GameOverPanel") end, 20, "the game-over panel")
local sent = endings.check(67, "won")
expect(sent:find('"completed_status":"0"', 1, true) ~= nil, "a finished listening: " .. sent)
expect(sent:find('"game_id":"67"', 1, true) ~= nil, "the game's id: " .. sent)
looks.check "gramophone_end"
screenshot "gramophone_end.png"
wait(2)
expect(#requests("mini/upload_data/") == 1, "still one report")
