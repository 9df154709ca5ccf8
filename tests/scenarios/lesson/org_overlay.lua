-- options: --edition organization --open LoadResourceScene?redirect=ZEZErizuz&mode=play&lessonId=twinkle&teacherMode=1&classId=c-101
-- An organisation's teacher plays the sample lesson for a class: the evaluate button comes and goes with the bars,
-- over the edition's own thinner progress track, and opens the class evaluation; the current event's outline page opens in the web page panel over the paused
-- lesson, and a touch beside the page closes it.
local player = "ZEZErizuz/Player/"
local bottom = player .. "controlContentNode/bottomNode/"
local org = player .. "ORGCourseContent(Clone)/"
local list = player .. "EventNodeScroll(Clone)/scrollRect/"

local lessonPlayer = require "steps.player"
local function showBars() lessonPlayer.showBars(player) end

step "the teacher's buttons come with the bars"
waitUntil(function() return exists(bottom .. "playButton") end, 20, "the lesson screen")
wait(10)
showBars()
expect(visible(org .. "Top/EvaluateObj"), "the evaluate button shows with the bars")
-- The edition's thinner progress track is still drawn.
local track = find(bottom .. "VideoSeekSlider/Background")
expect(track and track.rect and track.rect[4] >= 10, "the progress track shows, 12 units high: " ..
       tostring(track and track.rect and track.rect[4]))
screenshot "lesson-org-bars.png"

step "the class evaluation"
tap(org .. "Top/EvaluateObj")
waitUntil("ORGEvaluatePanel", 5, "the evaluation panel")
expect(find(bottom .. "playButton") ~= nil, "the lesson is still there under it")
tap(player .. "ORGEvaluatePanel/Card/Star3")
expectText(player .. "ORGEvaluatePanel/Card/Said", "棒极了")
screenshot "lesson-org-evaluate.png"
tap(player .. "ORGEvaluatePanel/Card/DoneButton")
waitUntil(function() return not exists("ORGEvaluatePanel") end, 5, "the evaluation panel closed")
expect(#trace("toast") > 0, "the evaluation was confirmed")

step "the outline page of the current event"
tap(bottom .. "playButton")  -- on with the lesson after the evaluation
waitUntil(function() showBars() return visible(org .. "Top/ExampleObj") end, 10, "the outline button of the current event")
tap(org .. "Top/ExampleObj")
waitUntil(function() return visible(org .. "UniWebPanel") end, 5, "the web page panel")
expect(visible(org .. "UniWebPanel/mask/CloseButton"), "the page shows a way to close it")
screenshot "lesson-org-outline.png"
local at = text(bottom .. "playTime")
wait(2)
expect(text(bottom .. "playTime") == at, "the lesson waits under the page")
tap({ 40, 700 })
waitUntil(function() return not visible(org .. "UniWebPanel") end, 5, "the page closed")
