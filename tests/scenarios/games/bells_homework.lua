-- Ring the bells (type 91) as homework with the camera: the child agrees to be filmed, presses every bell while the
-- camera's picture shows, sees the video played back, hands it in (upload token, the host's upload, the homework
-- submit, only then the success) and gets the result card.
local bells = require "steps.bells"
local homework = require "steps.homework"
local looks = require "steps.looks"
local game = bells.host .. "GWait_RhythmPressClockNew2(Clone)/"

step "the game asks whether to film; the child agrees"
openCard("games", "bells-91-homework")
local begin = homework.question(30, "bells-homework-ask.png")
expect(not visible(game .. "CountDownPanel(Clone)/centerBg"), "no count before the answer")
tap(begin)
waitUntil(function() return visible(game .. "videoPanel") end, 5, "the camera's picture")

step "the child presses every bell while the camera films"
local path, start = bells.open(nil, "GWait_RhythmPressClockNew2", "bells-homework")
expect(visible(game .. "videoPanel"), "the camera films through the play")
bells.press(path, start, nil, "bells-homework")
expectText(game .. "scoreObj/scoreTxt", "140")

step "the video comes back in the preview, to be handed in"
local preview = homework.preview(game .. "VideoPlayBackPanel/PlayPreviewVideo", "bells-homework-preview.png")
expect(not visible(game .. "videoPanel"), "the camera's picture goes with the end")
expectText(preview .. "/card/buttons/submit/Text", "提交")
-- The hand-in's statistics: started at the preview, then the server's word on the homework and the success.
local function statistics() return serverHits("/v3/app/app_up_log") end
expect(statistics() == 1, "the hand-in's statistics start once, not " .. statistics())
expect(#requests("job_submit") == 0, "nothing handed in before the tap")

step "handing it in: the token, the host's upload, the homework, the result"
homework.handIn(preview, 9192)
waitUntil(function() return #toasts("提交成功！！！") == 1 end, 10, "the success, once the homework was taken")
waitUntil(function() return statistics() == 3 end, 10, "the homework's answer and the success counted")
expect(#toasts("提交失败") == 0, "no failed hand-in")
local card = game .. "PianoResultRankPanel/Card"
waitUntil(function() return visible(card .. "/Score") end, 15, "the result card")
wait(1)
looks.check "bells-homework-result"
screenshot "bells-homework-result.png"
expect(text(card .. "/Score"):find("100", 1, true), "100 points: " .. text(card .. "/Score"))
local sent = requests("play_score/9192")
expect(#sent == 1, "one score post, not " .. #sent)
expect(sent[1]:find('"pass_cut":"0"', 1, true), "passed: " .. sent[1])

step "the video stays in the child's folder"
local videos = 0
for _, f in ipairs(dataFiles("VideoRecord")) do if f:sub(-4) == ".mp4" then videos = videos + 1 end end
expect(videos == 1, videos .. " videos")
