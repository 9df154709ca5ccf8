-- The identification game (type 64) as homework filmed by the screen: a grown-up has switched screen recording on
-- for games; the child agrees to be filmed, shakes the bells into the microphone on every beat while the screen is
-- recorded, sees the recording played back, saves it to the album (once, however often save is tapped) and hands it
-- in: the upload token, the host's upload of the film, the homework submit with its key, then the result.
local identify = require "steps.identify"
local homework = require "steps.homework"
local grownUps = require "steps.grown_ups"
local looks = require "steps.looks"

identify.at("HomeWorkScene/HomeWorkContainer/GRhythm_RhythmInstrumentIdentifyGamePrefab(Clone)/")
local game = identify.game

step "a grown-up switches screen recording on for games"
wait(4) -- the start-up advert has gone
grownUps.filmGamesOnScreen()

step "the game asks whether to film; the child agrees and the screen is recorded"
openCard("games", "instrument-identify-homework")
tap(homework.question(40, "instrument-identify-homework-ask.png"))
waitUntil(function() return exists("InstrumentBeat4") end, 30, "the instruments on the score")
expect(visible(game .. "CameraPanel/RawImage"), "the camera's small picture shows the child")

step "the child plays along while the screen is recorded"
identify.play({ 4, 5, 6, 7, 8 }, { 4, 5, 6, 7, 8 })
identify.shot "instrument-identify-homework-play"
identify.play({ 9, 10, 11, 12, 13, 14 }, { 9, 10, 11, 12, 13, 14 })

step "the screen's recording comes back in the preview"
local preview = homework.preview(game .. "Result/PlayPreviewVideo", "instrument-identify-homework-preview.png")
expect(not visible(game .. "CameraPanel"), "the camera's small picture goes with the end")
local film = screenRecording()
expect(film ~= nil, "a screen recording")
local facts = videoFacts(film)
expect(facts ~= nil and facts.videoCodec == "h264", "an H.264 film: " .. tostring(film))
expect(#dataFiles("VideoRecord") == 0, "the camera made no file of its own")
expect(#requests("job_submit") == 0, "nothing handed in before the tap")

step "saved to the album once, however often save is tapped"
tap(preview .. "/card/buttons/save")
waitUntil(function() return #toasts("已保存到相册") == 1 end, 10, "saved")
tap(preview .. "/card/buttons/save")
waitUntil(function() return #toasts("已保存到相册") == 2 end, 10, "saved already")

step "handing it in: the token, the host's upload, the homework with the film's key, then the result"
homework.handIn(preview, 9164)
waitUntil(function() return #requests("play_score/9164") > 0 end, 20, "the result after the hand-in")
local sent = requests("play_score/9164")
expect(#sent == 1, "one result, not " .. #sent)
expect(sent[1]:find('"result_data":"{\\"replayTimes\\":0,\\"playTimes\\":1,\\"correctRate\\":100}"', 1, true),
       "every beat heard: " .. sent[1])
expect(#toasts("录屏失败") == 0, "the recording did not fail")
wait(1)
looks.check "instrument-identify-homework-done"
screenshot "instrument-identify-homework-done.png"
