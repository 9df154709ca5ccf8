-- fresh data
-- The lesson screen played from the home screen: the bars come with a tap and go by themselves, the progress shows
-- a numbered dot for every practice, a jump past the unpassed quiz is refused, the practices are passed, and the
-- lesson ends on its completion card, whose go-on button leads back.
local player = "ZEZErizuz/Player/"
local bars = player .. "controlContentNode/"
local bottom = bars .. "bottomNode/"

local function showBars()
  if not visible(bottom .. "playButton") then tap({ 300, 420 }) frames(2) end
end

step "open the lesson from the lessons shelf"
waitUntil(function() return exists("MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle") end, 15,
          "the lesson card")
tap "MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle"
waitUntil(function() return exists(bottom .. "playButton") end, 15, "the lesson screen")
screenshot "lesson-screen-picture.png"
wait(8)  -- the picture of the opening has gone
showBars()
expectText(bars .. "topNode/titleCard/titleTextNode", "小星星")
expect(exists(bottom .. "VideoSeekSlider/EventNodeContent/11"), "the quiz has its numbered dot")
screenshot "lesson-screen-start.png"

step "the bars go away by themselves while the lesson plays"
wait(4)
expect(not visible(bottom .. "playButton"), "the bars are hidden after three seconds of play")
showBars()
expect(visible(bottom .. "playButton"), "a tap on the video brings the bars back")

step "a jump past the unpassed quiz is refused"
drag(bottom .. "VideoSeekSlider", { by = { 500, 0 } }, 0.3)
frames(3)
local at = text(bottom .. "playTime")
expect(at < "00:32", "the lesson stays before the quiz: " .. at)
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
if not exists("option1") then tap(bottom .. "playButton") end
waitUntil(function() return visible("option1") end, 40, "the quiz")
screenshot "lesson-screen-quiz.png"
tap "option1"
tap "option0"
tap "option0"
tap "option1"
frames(3)

step "the tuner and the game are passed"
waitUntil(function() return visible("PassButton") end, 15, "the tuner practice")
tap "PassButton"
waitUntil(function() return visible("PassButton") end, 15, "the game practice")
tap "PassButton"

step "the lesson ends on its completion card"
waitUntil(function()
  return visible("NextButton")
end, 60, "the completion card")
local completed = false
for _, r in ipairs(trace("request")) do
  if r.name:find("students/complete_lesson/", 1, true) then completed = true end
end
expect(completed, "the lesson's completion reached the server")
screenshot "lesson-screen-end.png"
tap "NextButton"
waitUntil(function() return not exists("ZEZErizuz") end, 10, "back from the lesson")
local studied = false
for _, r in ipairs(trace("request")) do
  if r.name:find("students/study_time", 1, true) then studied = true end
end
expect(studied, "the study time reached the server")
