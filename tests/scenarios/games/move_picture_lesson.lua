-- The picture strip in a lesson: after the song's video, the lesson plays the practice (type 84, one follow part);
-- the child plays along on a heard piano, pauses the practice in the middle and goes on, and the lesson posts the
-- practice's points once and ends on its completion card.
local looks = require "steps.looks"
local player = "ROZEriruZuzidUvaviv/Player/"
local tune = { "C4", "C4", "G4", "G4", "A4", "A4", "G4" }

step "open the lesson from the lessons shelf; the practice comes after the video"
local move = require("steps.move_picture").openLesson(player)
move.follow(tune, 1, 3)
looks.check "move-picture-lesson-mid"
screenshot "move-picture-lesson-mid.png"

step "the lesson pauses the strip, and it goes on where it was"
move.reach(4, 30, 12)
tap(move.lessonControl(player))
wait(3)
local at = move.distance(4)
wait(2)
expect(math.abs(move.distance(4) - at) < 1, "the strip stands while paused")
expectText(move.score, "30")
looks.check "move-picture-lesson-paused"
screenshot "move-picture-lesson-paused.png"
tap(move.lessonControl(player))
wait(4) -- its count-down
move.follow(tune, 4, 7)

step "the lesson hears the practice end, posts its points once and is completed"
waitUntil(function() return #requests("students/complete_lesson/walk-with-pictures") == 1 end, 20, "the lesson completed")
-- The two posts go out together, on connections of their own: either may reach the server first.
waitUntil(function() return #requests("students/play_score/212") >= 1 end, 5, "the practice's result posted")
wait(1)
local posts = requests("students/play_score/212")
expect(#posts == 1, "one post of the practice's result, not " .. #posts)
expect(posts[1]:find('"completed":"0"', 1, true) and posts[1]:find('"game_type":"84"', 1, true) and
       posts[1]:find('"score":"70"', 1, true), "the practice's points: " .. posts[1])
wait(1)
looks.check "move-picture-lesson-result"
screenshot "move-picture-lesson-result.png"
