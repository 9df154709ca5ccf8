-- options: --open ROZEriruZuzidUvaviv?mode=play&lessonId=blocks-no-video
-- A lesson of a picture and a quiz, without any video: the child is told, the picture shows, play goes on to the
-- quiz, and the lesson ends on its completion card.
local player = "ROZEriruZuzidUvaviv/Player/"
local bottom = player .. "controlContentNode/bottomNode/"
local layer = player .. "objectContentNode/BranchTimelineLayer/"
local quiz = layer .. "contentNode/AnswerModule/card/"

step "the picture shows, and the child is told there is no video"
waitUntil(function() return exists(player .. "objectContentNode/BITImage(Clone)") and
                             visible(player .. "objectContentNode/BITImage(Clone)") end, 15, "the picture")
expect(#toasts("没有视频") > 0, "the child is told the lesson has no video")
frames(30)
screenshot "media-blocks-no-video.png"

step "play goes on to the quiz, and the lesson ends"
tap(bottom .. "playButton")
waitUntil(function() return visible(quiz .. "options/option0") end, 10, "the quiz")
tap(quiz .. "options/option0")
wait(1)
waitUntil(function() return visible("NextButton") end, 15, "the completion card")
-- The completion is posted as the quiz passes; the card need not wait for the reply.
waitUntil(function() return #requests("students/complete_lesson/blocks-no-video") > 0 end, 10,
          "the lesson's completion at the server")
frames(10)
expect(#requests("students/complete_lesson/blocks-no-video") == 1, "the completion was posted once")
tap "NextButton"
waitUntil(function() return not exists("ROZEriruZuzidUvaviv") end, 10, "back from the lesson")
