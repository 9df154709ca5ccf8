-- Ring the bells (type 91) filmed by the screen, when the device refuses: screen recording is on for games but the
-- microphone is not granted, so the kit cannot record. The child is told, the small picture goes, the count plays
-- and the bells are pressed by touch as always; the result follows without a video and nothing is uploaded.
local bells = require "steps.bells"
local homework = require "steps.homework"
local grownUps = require "steps.grown_ups"
local looks = require "steps.looks"
local game = bells.host .. "GWait_RhythmPressClockNew2(Clone)/"

step "screen recording is on for games; the microphone is not granted"
wait(4) -- the start-up advert has gone
grownUps.filmGamesOnScreen()
hostPermission(4, false)

step "the child agrees to be filmed; the recording fails and the child is told"
openCard("games", "bells-91-screen")
tap(homework.question(30, "bells-refused-ask.png"))
waitUntil(function() return #toasts("录屏失败,请确认是否授权") == 1 end, 5, "the failure told")
expect(not visible(game .. "ReplayPanel"), "no small picture without a recording")

step "the play goes on: every bell pressed by touch"
local path, start = bells.open(nil, "GWait_RhythmPressClockNew2", "bells-refused")
bells.press(path, start, nil, "bells-refused")
expectText(game .. "scoreObj/scoreTxt", "140")

step "the result without a video"
local card = game .. "PianoResultRankPanel/Card"
waitUntil(function() return visible(card .. "/Score") end, 20, "the result card")
wait(1)
looks.check "bells-refused-result"
screenshot "bells-refused-result.png"
expect(not visible(game .. "VideoPlayBackPanel"), "no preview")
expect(text(card .. "/Score"):find("100", 1, true), "100 points: " .. text(card .. "/Score"))
local sent = requests("play_score/9193")
expect(#sent == 1, "one score post, not " .. #sent)
expect(sent[1]:find('"pass_cut":"0"', 1, true), "passed: " .. sent[1])
expect(screenRecording() == nil, "no screen recording was kept")
expect(homework.uploads() == 0, "nothing uploaded")
expect(#requests("job_submit") == 0, "no homework without a video")
expect(#toasts("录屏失败") == 1, "told once")
