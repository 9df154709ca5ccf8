-- Shoot the birds in a lesson: after a video of the scale, the lesson plays the shooting game; the child shoots every
-- monster with the right bullet, the game is passed, and the lesson ends on its completion card.
local birds = require "steps.birds"
local looks = require "steps.looks"
local player = "ROZEriruZuzidUvaviv/Player/"
local bottom = player .. "controlContentNode/bottomNode/"

step "open the lesson from the lessons shelf"
local shelf = "MainCanvas/PanelLayer/HomePanel/Shelf_lessons/Cards"
local card = shelf .. "/content/Card_walk-with-birds"
waitUntil(card, 15, "the lesson card")
reveal(card, shelf)
tap(card)
waitUntil(bottom .. "playButton", 20, "the lesson screen")
frames(20)
looks.check "shoot-birds-lesson-video"
screenshot "shoot-birds-lesson-video.png"
waitUntil(function() return text(bottom .. "playTime") == "00:15" end, 40, "the end of the video")
if not visible(bottom .. "playButton") then tap({ 300, 420 }) frames(2) end
tap(bottom .. "playButton")

step "the game comes after the video"
waitUntil("ShotDownBirdGameLayer(Clone)", 40, "the shooting game")
local game = find("ShotDownBirdGameLayer(Clone)").path .. "/"
waitUntil(game .. "GunParent/BulletGrid/Bullet1", 15, "the bullets")
expectText(game .. "CountPanel/BirdBG/AllNum", "0/8")
looks.check "shoot-birds-lesson-start"
screenshot "shoot-birds-lesson-start.png"

step "eight right bullets"
for beat, bullet in ipairs({ 3, 5, 6, 5, 3, 2, 1, 2 }) do
  birds.shootAt(game, beat, bullet)
  birds.shots(game, beat .. "/8")
  if beat == 3 then
    looks.check "shoot-birds-lesson-shot"
    screenshot "shoot-birds-lesson-shot.png"
  end
end

step "the lesson hears the game passed and goes on to its completion card"
waitUntil("LessonCompleteNewPanel2", 15, "the lesson's game card")
local dialog = find("LessonCompleteNewPanel2").path .. "/Card/"
expect(text(dialog .. "Message"):find("恭喜你成功完成该练习", 1, true), "passed: " .. text(dialog .. "Message"))
local posts = requests("students/play_score/202")
expect(#posts == 1, "one post of the game's result, not " .. #posts)
expect(posts[1]:find('"completed":"0"', 1, true) and posts[1]:find('"game_type":"1"', 1, true),
       "the game's result: " .. posts[1])
expect(posts[1]:find('correct_rate\\":1', 1, true), "eight of eight: " .. posts[1])
-- A new learner's first win earns the game's points, and the card shows them.
waitUntil(dialog .. "Points/Count", 5, "the points on the card")
expectText(dialog .. "Points/Count", "3")
expect(not visible(game .. "CountPanel") and not visible(player .. "BaseGameCtrl"),
       "the clock, the score and the pause wait under the card")
looks.check "shoot-birds-lesson-result"
screenshot "shoot-birds-lesson-result.png"
tap(dialog .. "NextButton")
waitUntil(function() return not exists("LessonCompleteNewPanel2") and visible("NextButton") end, 20,
          "the completion card")
frames(20)
looks.check "shoot-birds-lesson-end"
screenshot "shoot-birds-lesson-end.png"
expect(#requests("students/complete_lesson/walk-with-birds") == 1, "the lesson is completed")
