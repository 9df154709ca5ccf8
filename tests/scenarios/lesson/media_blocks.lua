-- The lesson "走音阶", assembled from materials: a video, a tuner, a second video, a picture, a quiz and a game on one
-- timeline. It opens from the lessons shelf with a dot for every material; the first video plays to its end and play
-- goes on to the tuner; a dot jumps across blocks and the slider seeks back into the first video; leaving midway asks
-- first and coming back offers to go on; the tuner is passed, the second video plays, the picture shows, the quiz is
-- answered and the game passed, and the lesson ends on its completion card, a ticked sticker for each practice.
-- Completion and study time reach the server with their fields.
local player = "ROZEriruZuzidUvaviv/Player/"
local bars = player .. "controlContentNode/"
local bottom = bars .. "bottomNode/"
local dots = bottom .. "VideoSeekSlider/EventNodeContent/"
local layer = player .. "objectContentNode/BranchTimelineLayer/"
local quiz = layer .. "contentNode/AnswerModule/card/"
local listTab = player .. "EventNodeScroll(Clone)/scrollRect/arrow"

local lessonPlayer = require "steps.player"
local looks = require "steps.looks"
local function showBars() lessonPlayer.showBars(player) end

step "open the lesson from the lessons shelf"
lessonPlayer.open("walk-the-scale", player, "media-blocks-card.png")
frames(10)
showBars()
expectText(bars .. "topNode/titleCard/titleTextNode", "走音阶")
expectText(bottom .. "allTime", "/00:31")
for k = 0, 5 do expect(exists(dots .. k), "a dot for material " .. k) end
expect(not visible(dots .. "0/BigNode"), "a video's dot has no number")
screenshot "media-blocks-start.png"

step "back at the start stays at the start; forward steps ten seconds into the video"
tap(bottom .. "rewBtn")
frames(3)
expectText(bottom .. "playTime", "00:00")
tap(bottom .. "ffBtn")
frames(3)
showBars()
local ahead = text(bottom .. "playTime")
expect(ahead >= "00:10" and ahead < "00:15", "forward stepped into the video: " .. ahead)

step "the first video plays to its end, and the big next button goes on to the tuner"
waitUntil(function() return visible(bars .. "reStartButton") end, 30, "the end of the first video")
expect(text(bottom .. "playTime") >= "00:14", "the time reached the video's end: " .. text(bottom .. "playTime"))
expect(visible(bars .. "nextStepButton"), "a next button beside replay")
frames(20)
-- Replay stands where the help button stands when the lesson is paused: at a video's end it takes that place.
expect(not visible(bars .. "helpButton"), "the help button makes way for replay")
looks.check "a video's end"
screenshot "media-blocks-video-end.png"
tap(bars .. "nextStepButton")
waitUntil(function() return visible(layer .. "PassButton") end, 10, "the tuner")
expect(not visible(bars .. "nextStepButton"), "the next button went with the video")
wait(2)  -- the lesson fades out and the practice in
expect(not visible(listTab), "the materials list's tab steps aside while the practice fills the screen")
screenshot "media-blocks-tuner.png"

step "a dot jumps across blocks to the picture, and the slider seeks back into the first video"
tap(bottom .. "VideoSeekSlider/EventNodeContent/3/DotNode")
waitUntil(function() return exists(player .. "objectContentNode/BITImage(Clone)") and
                             visible(player .. "objectContentNode/BITImage(Clone)") end, 10, "the picture")
expect(not visible(layer .. "PassButton"), "the tuner closed for the jump")
expect(visible(listTab), "the materials list's tab is back once the practice closed")
frames(40)
screenshot "media-blocks-picture.png"
showBars()
expectText(bottom .. "playTime", "00:31")
drag(bottom .. "VideoSeekSlider", { by = { -250, 0 } }, 0.3)
frames(10)
local at = text(bottom .. "playTime")
expect(at < "00:15", "the slider went back into the first video: " .. at)
expect(not visible(player .. "objectContentNode/BITImage(Clone)"), "the picture went with the jump")

step "leaving midway asks first, and coming back offers to go on"
showBars()
tap(bars .. "topNode/backButtonn")
waitUntil(function() return visible("LeaveButton") end, 5, "the question before leaving")
tap "LeaveButton"
waitUntil(function() return not exists("ROZEriruZuzidUvaviv") end, 10, "back on the home screen")
expect(#requests("students/study_time") == 1, "the study time of the first visit was reported")
lessonPlayer.open("walk-the-scale", player)
waitUntil(function() return visible(player .. "lastTimeView") end, 15, "the offer to go on")
frames(40)
screenshot "media-blocks-resume.png"
tap(player .. "lastTimeView/goButton")
frames(10)
showBars()
local resumed = text(bottom .. "playTime")
expect(resumed >= "00:03" and resumed < "00:06", "the lesson stands where it was left: " .. resumed)
tap(bottom .. "playButton")

step "the tuner is passed, the second video plays, the picture shows"
waitUntil(function() return visible(bars .. "reStartButton") end, 30, "the end of the first video")
tap(bottom .. "playButton")
waitUntil(function() return visible(layer .. "PassButton") end, 10, "the tuner")
tap(layer .. "PassButton")
waitUntil(function() return not visible(layer .. "PassButton") end, 5, "the tuner closed")
waitUntil(function() return text(bottom .. "playTime") >= "00:20" end, 20, "the second video playing")
waitUntil(function() return visible(bars .. "reStartButton") end, 30, "the end of the second video")
tap(bottom .. "playButton")
waitUntil(function() return visible(player .. "objectContentNode/BITImage(Clone)") end, 10, "the picture")

step "the quiz is answered"
showBars()
tap(bottom .. "playButton")
waitUntil(function() return visible(quiz .. "options/option0") end, 10, "the quiz")
wait(2)
screenshot "media-blocks-quiz.png"
expectText(quiz .. "progress", "1 / 3")
tap(quiz .. "options/option0")
wait(1)  -- a right answer stays marked a moment
tap(quiz .. "options/option1")
wait(1)
tap(quiz .. "options/option1")
wait(1)
waitUntil(function() return not exists(quiz) end, 10, "the quiz closed")

step "the game is passed and the lesson ends on its completion card"
showBars()
tap(bottom .. "playButton")
waitUntil(function() return visible(layer .. "PassButton") end, 15, "the game")
wait(2)
expect(not visible(listTab), "the game has the screen to itself")
screenshot "media-blocks-game.png"
tap(layer .. "PassButton")
waitUntil(function() return visible("NextButton") end, 15, "the completion card")
-- The card shows what the child did: a sticker for each practice of the lesson, ticked once passed, and the skip mark
-- on the game, passed over with the skip button (the tuner counted as passed on coming back, as the picture after it
-- had been seen). The lesson is done, but with a practice skipped there is no trophy and no cheer.
local card = find("NextButton").path:gsub("/NextButton$", "")
waitUntil(function() return visible(card .. "/Practices/Practice4/Skipped") end, 5, "the last practice marked")
expect(not exists(card .. "/Practices/Practice5"), "four practices in the lesson, four stickers")
for i, mark in ipairs({ "Right", "Right", "Right", "Skipped" }) do
  expect(visible(card .. "/Practices/Practice" .. i .. "/" .. mark), "practice " .. i .. " marked " .. mark)
  for _, other in ipairs({ "Skipped", "Right", "Wrong" }) do
    if other ~= mark then expect(not exists(card .. "/Practices/Practice" .. i .. "/" .. other), "one mark a practice") end
  end
end
expect(not exists(card .. "/Trophy"), "no trophy for a lesson whose practices were skipped")
expectText(card .. "/Message", "这一课看完了！\n跳过的练习下次再试试吧！")
expect(not visible(listTab), "the card's own button is the only way on: no list tab beside it")
wait(0.5)
looks.check "the completion card"
screenshot "media-blocks-end.png"
local completions = requests("students/complete_lesson/walk-the-scale")
expect(#completions == 1, "one completion post, once every practice was passed, not " .. #completions)
expect(completions[1]:find('"fields":{}', 1, true), "the completion carries no fields: " .. completions[1])
expect(#requests("students/play_score/105") == 1, "the quiz's answers reached the server")
tap "NextButton"
waitUntil(function() return not exists("ROZEriruZuzidUvaviv") end, 10, "back from the lesson")
local study = requests("students/study_time")
expect(#study == 2, "the study time of each visit, not " .. #study)
local last = study[#study]
expect(last:find('"type":"0"', 1, true) and last:find('"lesson_id":"walk-the-scale"', 1, true) and
       last:find('"study_time":"%d+"') and last:find('"last_study_time":"%d+"'), "the study time's fields: " .. last)
local seconds = tonumber(last:match('"study_time":"(%d+)"'))
expect(seconds > 0 and seconds < 120, "the second visit's seconds of study: " .. seconds)
