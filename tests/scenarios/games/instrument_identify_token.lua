-- The identification game (type 64) as filmed homework, with the upload token refused: the child plays along while
-- the screen is recorded, taps submit under the preview, the upload panel goes away again and the child is told that
-- it did not go up; nothing is uploaded or handed in, and the take can be handed in again.
local identify = require "steps.identify"
local homework = require "steps.homework"
local grownUps = require "steps.grown_ups"

identify.at("HomeWorkScene/HomeWorkContainer/GRhythm_RhythmInstrumentIdentifyGamePrefab(Clone)/")
local game = identify.game

step "filmed while the child plays along"
wait(4) -- the start-up advert has gone
grownUps.filmGamesOnScreen()
openCard("games", "instrument-identify-homework")
tap(homework.question(40, "instrument-identify-token-ask.png"))
waitUntil(function() return exists("InstrumentBeat4") end, 30, "the instruments on the score")
identify.play({ 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 }, { 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 })
local preview = homework.preview(game .. "Result/PlayPreviewVideo", "instrument-identify-token-preview.png")

step "the token is refused"
homework.tokenRefused(preview)
expect(#requests("play_score/9164") == 0, "no result without the hand-in")
screenshot "instrument-identify-token-failed.png"
