-- The sample lesson "小星星" played from the home screen: the video plays with its subtitles and pictures, the bars come
-- with a tap (on the opening's full-screen picture too) and go by themselves, the progress shows a numbered dot for
-- every practice, a jump past the unpassed quiz is refused, leaving midway asks first and coming back offers to go on,
-- the quiz is answered (one wrong try) and its answer reaches the server, the tuner and the game are passed over with
-- the pass button, and the lesson ends on its completion card, whose button leads back; completion and study time reach
-- the server.
local api = require "steps.api"
local player = "ZEZErizuz/Player/"
local bars = player .. "controlContentNode/"
local bottom = bars .. "bottomNode/"
local layer = player .. "objectContentNode/BranchTimelineLayer/"
local quiz = layer .. "contentNode/AnswerModule/card/"

local lessonPlayer = require "steps.player"
local function showBars() lessonPlayer.showBars(player) end

step "open the lesson from the lessons shelf"
openCard("lessons", "twinkle")
waitUntil(function() return exists(bottom .. "playButton") end, 15, "the lesson screen")
local picture = player .. "objectContentNode/BITImage(Clone)"
waitUntil(function() return drawn(picture .. "/ImgObj/Image") end, 5, "the opening's picture, full screen")
screenshot "lesson-screen-picture.png"

step "a tap on the picture, which covers the whole lesson, calls up the bars over it"
tap(picture)
waitUntil(function() return visible(bottom .. "playButton") end, 2, "the bars over the picture")
tap(bottom .. "playButton")
frames(2)
tap(bottom .. "playButton")
expect(visible(bars .. "topNode/backButtonn"), "the way back over the picture")
tap(picture)
frames(2)
expect(not visible(bottom .. "playButton"), "a second tap sends the bars away")
local subtitle = player .. "videoContentNode/VideoDisplayUI/SubtitlesText/Text"
waitUntil(function() return (text(subtitle) or "") ~= "" end, 3, "the narrator's words in the subtitles")
wait(10)  -- the picture of the opening has gone
showBars()
expectText(bars .. "topNode/titleCard/titleTextNode", "小星星")
expect(exists(bottom .. "VideoSeekSlider/EventNodeContent/11"), "the quiz has its numbered dot")
screenshot "lesson-screen-start.png"

step "the bars go away three seconds after play resumes"
tap(bottom .. "playButton")
frames(2)
tap(bottom .. "playButton")
wait(4)
expect(not visible(bottom .. "playButton"), "the bars are hidden after three seconds of play")
showBars()
expect(visible(bottom .. "playButton"), "a tap on the video brings the bars back")

step "a drag across the video moves the lesson and leaves it paused there"
lessonPlayer.dragMovesOn(player)
expect(not visible(player .. "AdjustTime"), "the time shown while dragging goes with the finger")
screenshot "lesson-screen-dragged.png"

step "a jump past the unpassed quiz is refused"
local function passFirstTips() return #toasts("请先通过本练习") end
local tipsBefore = passFirstTips()
drag(bottom .. "VideoSeekSlider", { by = { 500, 0 } }, 0.3)
frames(3)
local at = text(bottom .. "playTime")
expect(at < "00:32", "the lesson stays before the quiz: " .. at)
expect((text(player .. "ToastPanel/Pill/Text") or ""):find("请先通过本练习", 1, true) ~= nil, "the child is told to pass the practice first")
expect(passFirstTips() == tipsBefore + 1, "told once for the whole drag, not " .. (passFirstTips() - tipsBefore) .. " times")
screenshot "lesson-screen-refused.png"

step "leaving midway asks first, and coming back offers to go on"
showBars()
tap(bars .. "topNode/backButtonn")
waitUntil(function() return visible("LeaveButton") end, 5, "the question before leaving")
screenshot "lesson-screen-leave.png"
tap "LeaveButton"
waitUntil(function() return not exists("ZEZErizuz") end, 10, "back on the home screen")
tap "MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle"
waitUntil(function() return visible(player .. "lastTimeView") end, 15, "the offer to go on")
wait(1)
frames(40)
screenshot "lesson-screen-resume.png"
tap(player .. "lastTimeView/goButton")
frames(5)
expect(text(bottom .. "playTime") >= "00:2", "the lesson goes on near where it was left: " .. text(bottom .. "playTime"))

step "the quiz opens at its time and is answered"
showBars()
if not exists(quiz .. "options/option1") then tap(bottom .. "playButton") end
waitUntil(function() return visible(quiz .. "options/option0") end, 40, "the quiz")
screenshot "lesson-screen-quiz.png"
expectText(quiz .. "progress", "1 / 3")
tap(quiz .. "options/option1")
frames(2)
screenshot "lesson-screen-quiz-wrong.png"
expectText(quiz .. "progress", "1 / 3")
tap(quiz .. "options/option0")
wait(1)  -- a right answer stays marked a moment
expectText(quiz .. "progress", "2 / 3")
expect(visible(quiz .. "sound"), "the question that has a sound offers to play it again")
screenshot "lesson-screen-quiz-sound.png"
tap(quiz .. "options/option0")
wait(1)
tap(quiz .. "options/option1")
wait(1)
screenshot "lesson-screen-quiz-done.png"
expect(api.hits("students/play_score/5") == 1, "the quiz answer reached the server")
waitUntil(function() return not exists(quiz) end, 5, "the quiz closed after its cheer")

step "the tuner and the game are passed"
waitUntil(function() return visible(layer .. "PassButton") end, 15, "the tuner practice")
tap(layer .. "PassButton")
waitUntil(function() return visible(layer .. "PassButton") end, 15, "the game practice")
-- The game's own controls show once its page is built; the picture waits for them.
waitUntil(function() return visible(player .. "BaseGameCtrl/GamePause") end, 15, "the game's pause button")
wait(1)
screenshot "lesson-screen-game.png"
tap(player .. "BaseGameCtrl/GamePause")
wait(1)
expect(visible(player .. "BaseGameCtrl/GamePlay"), "the paused game offers its play button")
screenshot "lesson-screen-game-paused.png"
tap(player .. "BaseGameCtrl/GamePlay")
wait(1)
expect(visible(player .. "BaseGameCtrl/GamePause"), "the game plays on and offers its pause button again")
tap(layer .. "PassButton")

step "the extra material at the end opens a picture in its viewer"
local more = player .. "objectContentNode/BITExpand(Clone)/"
waitUntil(function() return visible(more .. "Scroll/Content/ExpandItem0") end, 40, "the extra material")
wait(1)  -- it slides in
screenshot "lesson-screen-more.png"
tap(more .. "Scroll/Content/ExpandItem0")
waitUntil(function() return visible(more .. "DisplayImg") end, 5, "the picture's viewer")
frames(5)
screenshot "lesson-screen-more-picture.png"
tap(more .. "DisplayImg")
expect(not visible(more .. "DisplayImg"), "a tap closes the viewer")

step "the lesson ends on its completion card"
waitUntil(function()
  return visible("NextButton")
end, 60, "the completion card")
-- Two completion posts: the early one once the last practice is passed (skipping counts as passing), with no fields
-- outside a class, and the lesson's own at its end, which also asks for the points.
local completions = requests("students/complete_lesson/twinkle")
expect(#completions == 2, "a completion post when the practices were passed and one at the end, not " .. #completions)
expect(completions[1]:find('"fields":{}', 1, true), "the early completion carries no fields: " .. completions[1])
expect(completions[2]:find('"intercection_id":"twinkle"', 1, true) and completions[2]:find('"is_last":"1"', 1, true) and
       completions[2]:find('"is_integral":"1"', 1, true), "the end's completion carries its fields: " .. completions[2])
screenshot "lesson-screen-end.png"
tap "NextButton"
waitUntil(function() return not exists("ZEZErizuz") end, 10, "back from the lesson")
expect(api.hits("students/study_time") >= 1, "the study time reached the server")
