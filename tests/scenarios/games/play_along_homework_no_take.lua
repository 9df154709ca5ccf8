-- Play along (type 109) as homework with recording, when the camera's take never comes: the child agrees to be
-- filmed and plays the score, but the camera gives no picture. The game waits for the take a while, then gives
-- the child the result without it; the run is posted once, however long the child stays on that result.
local playAlong = require "steps.play_along"
local homework = require "steps.homework"
local looks = require "steps.looks"
local game = "HomeWorkScene/HomeWorkContainer/NewPianoGameForMusicScore(Clone)"

step "the child agrees to be filmed, on a tablet whose camera gives no picture"
cameraPresent(false)
openCard("games", "play-along-homework")
tap(homework.question(20, "play_along_no_take_ask.png"))

step "the child plays the score on the keys"
playAlong.waitForPlay(game)
playAlong.playKeys(game, { "C4", "C4", "G4", "G4", "A3", "A3", "G3", "F4", "F4", "E4", "E4", "D3", "D3", "C3" })

step "no take comes: the result shows without it"
waitUntil(function() return exists("PianoResultRankPanel") and visible(find("PianoResultRankPanel").path .. "/Card") end,
          40, "the result panel")
local panel = find("PianoResultRankPanel").path
expectText(panel .. "/Card/Score", "140 分")
expect(exists(panel .. "/Card/PlayBack") and not exists(panel .. "/Card/Share"),
       "the sound of the run can be heard, and no take is offered to share")
looks.check "play_along_no_take_result"
screenshot "play_along_no_take_result.png"
local posted = #requests("play_score/9109")
expect(posted == 1, "the score posted once, not " .. posted)

step "the child stays on the result: nothing is posted again"
wait(30)
expect(#requests("play_score/9109") == 1, "still posted once, not " .. #requests("play_score/9109"))
expect(#requests("mini/upload_data/") <= 1, "the run reported once: " .. #requests("mini/upload_data/"))
