-- options: --open LoadResourceScene?redirect=ROZEriruZuzidUvaviv&mode=play&lessonId=blocks-bar-lines
-- The drag-bar-line game as a lesson's block: two tunes, a short set. Ode to joy is divided at once; Mary had a
-- little lamb is wrong once, asked again and then right; the game reports once and the lesson goes on.
local looks = require "steps.looks"
local dragbar = require "steps.dragbar"

step "the lesson opens on the game, its tunes fetched"
waitUntil("GAnswer_DragBarLineGame(Clone)", 30, "the game in the lesson")
dragbar.use(find("GAnswer_DragBarLineGame(Clone)").path .. "/")
local game = dragbar.game
dragbar.question(3)
looks.check "drag-bar-lines-lesson-start"
screenshot "drag-bar-lines-lesson-start.png"
dragbar.answer({ { 3, 4 }, { 7, 8 }, { 11, 12 } })
waitUntil(game .. "perfect", 3, "the perfect picture")
dragbar.goOn "下一题"

step "Mary: wrong once, then right"
dragbar.question(2)
dragbar.answer({ { 0, 1 }, { 9, 10 } })
waitUntil(game .. "error", 3, "the try-again picture")
wait(0.4)
looks.check "drag-bar-lines-lesson-mid"
screenshot "drag-bar-lines-lesson-mid.png"
dragbar.goOn "再来一次"
dragbar.answer({ { 6, 7 }, { 9, 10 } })
waitUntil(game .. "perfect", 3, "the perfect picture")

step "the lesson hears the game passed, posts it once and goes on"
waitUntil("LessonCompleteNewPanel2", 15, "the lesson's game card")
local dialog = find("LessonCompleteNewPanel2").path .. "/Card/"
expect(text(dialog .. "Message"):find("恭喜你成功完成该练习", 1, true), "passed: " .. text(dialog .. "Message"))
local posts = requests("students/play_score/1")
expect(#posts == 1, "one post of the game's result, not " .. #posts)
for _, field in ipairs({ '"completed":"0"', '"game_type":"13"', '"score":"100"', '"pass_cut":"2"',
                         '"lesson_id":"blocks-bar-lines"', '"show_integral_time":"-1"' }) do
  expect(posts[1]:find(field, 1, true), "the game's result (" .. field .. "): " .. posts[1])
end
expect(not visible(find("PassButton").path), "the card's buttons are the way on: no skip button beside them")
looks.check "drag-bar-lines-lesson-result"
screenshot "drag-bar-lines-lesson-result.png"
tap(dialog .. "NextButton")
waitUntil(function() return not exists("LessonCompleteNewPanel2") end, 20, "the card goes")
wait(2)
expect(#requests("students/play_score/1") == 1, "still one post")
