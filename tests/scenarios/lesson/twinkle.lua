-- The sample lesson "小星星", played from the home screen: the video plays with its subtitles and pictures, a jump
-- past the unpassed quiz is refused, the quiz is answered (one wrong try), its answer reaches the server, the
-- practices that follow are passed over with the pass button, and the lesson ends on its result panel.
local player = "ZEZErizuz/Player/"
local layer = player .. "objectContent/BranchTimelineLayer/"
local quiz = layer .. "contentNode/AnswerModule/card/"

step "open the lesson from the lessons shelf"
waitUntil(function() return exists("MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle") end, 15,
          "the lesson card")
tap "MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards/content/Card_twinkle"
waitUntil(player .. "PlayButton", 15, "the lesson screen")
wait(3)
expectText(player .. "titleCard/Title", "小星星")
expect(text(player .. "Subtitle") == "一闪一闪亮晶晶", "the first line of the subtitles: " .. tostring(text(player .. "Subtitle")))
screenshot "lesson-twinkle-start.png"

step "a jump past the unpassed quiz is refused"
drag(player .. "Progress", { by = { 300, 0 } }, 0.3)
frames(3)
local at = text(player .. "PlayTime")
expect(at < "00:32", "the lesson stays before the quiz at 32 s: " .. at)
expect((text("ZEZErizuz/ToastPanel/Pill/Text") or ""):find("请先通过本练习", 1, true) ~= nil,
       "the child is told to pass the practice first")
screenshot "lesson-twinkle-refused.png"
-- The lesson reached the quiz while the finger still moved, and the move left it: play goes on from the button.
if visible(player .. "PlayButton/Play") then tap(player .. "PlayButton") end

step "the quiz opens at its time"
waitUntil(function() return visible(quiz .. "options/option0") end, 40, "the quiz")
screenshot "lesson-twinkle-quiz.png"
expectText(quiz .. "progress", "1 / 3")
tap(quiz .. "options/option1")
frames(2)
expectText(quiz .. "progress", "1 / 3")
tap(quiz .. "options/option0")
tap(quiz .. "options/option0")
tap(quiz .. "options/option1")
frames(3)
expect(serverHits("/v2/students/play_score/5") == 1, "the quiz answer reached the server")

step "the tuner and the game are passed over"
waitUntil(function() return visible(layer .. "PassButton") end, 10, "the tuner practice")
tap(layer .. "PassButton")
waitUntil(function() return visible(layer .. "PassButton") end, 10, "the game practice")
screenshot "lesson-twinkle-game.png"
tap(layer .. "PassButton")

step "the lesson ends on its result panel"
waitUntil(function() return visible(player .. "palyResultPanel/window") end, 40, "the result panel")
screenshot "lesson-twinkle-end.png"
