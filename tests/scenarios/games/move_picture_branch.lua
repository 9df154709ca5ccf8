-- options: --open LoadResourceScene?redirect=ZEZErizuz&mode=play&lessonId=pictures-branch
-- The lesson "看图弹琴闯关" stops at a branch with its game-practice resource: the picture strip follows the
-- resource's "Twinkle" on a piano the microphone hears, and the lesson's game control holds it and lets it go on.
-- Every note heard posts 70 points at A+, which passes the branch's rule (grade B once); the child plays it again on
-- the screen keys, which is posted again, and the panel's next button takes the child back to the lesson, which goes
-- on to its end.
local looks = require "steps.looks"
local strokes = require "steps.strokes"
local player = "ZEZErizuz/Player/"
local branch = player .. "objectContentNode/BranchTimelineLayer/contentNode/MovePicturePlayGamePractice(Clone)"
local move = require("steps.move_picture").at(branch)
local posts = "students/play_score/40"
local tune = { "C4", "C4", "G4", "G4", "A4", "A4", "G4" }

local function card() return find("NewUIResultRankPanel").path .. "/Card" end
local function result(n)
  local sent = strokes.expectPost(posts, n, { '"is_pass":"1"', '"score":"70"', '"lesson_id":"pictures-branch"' }, 90)
  waitUntil(function()
    return find("NewUIResultRankPanel") and visible(find("NewUIResultRankPanel").path .. "/Card/AgainButton")
  end, 10, "the result")
  wait(1)
  return sent
end

step "the lesson comes to its branch"
strokes.pastGuide(player)
waitUntil(function() return visible(branch) and visible(move.mask) end, 30, "the picture strip in the branch")
expect(not visible(move.video), "no video over the strip")
waitUntil(function() return drawn(move.picture(1)) end, 10, "the strip's first picture")
wait(2) -- the strip fades in over the lesson
looks.check "move-picture-branch-open"
screenshot "move-picture-branch-open.png"

step "three notes heard, then the lesson's button holds the strip and lets it go on"
move.follow(tune, 1, 3)
tap(move.lessonControl(player))
wait(2)
expect(visible(player .. "BaseGameCtrl/GameBack"), "held, the way back shows")
local at = move.distance(4)
wait(2)
expect(at and math.abs(move.distance(4) - at) < 1, "the strip stands while the lesson holds it")
looks.check "move-picture-branch-held"
screenshot "move-picture-branch-held.png"
tap(move.lessonControl(player))
wait(4) -- its count-down

move.follow(tune, 4, 7)

step "every note heard: 70 points, passed, posted"
local first = result(1)
expect(first:find('"score_level":"A+"', 1, true), "every note right is A+: " .. first)
expect(visible(card() .. "/NextButton"), "passed, the panel offers the way on")
looks.check "move-picture-branch-result"
screenshot "move-picture-branch-result.png"

step "again, on the screen keys: the run starts over and is posted again; next goes back to the lesson"
tap(card() .. "/AgainButton")
waitUntil(function() return not find("NewUIResultRankPanel") or not visible(card()) end, 5, "the panel gone")
move.reach(1, 30)
tap(move.switch)
waitUntil(function() return not visible(move.mask) end, 3, "the keys uncovered")
move.follow(tune, 1, #tune, true)
result(2)
tap(card() .. "/NextButton")
waitUntil(function() return not visible(branch) end, 5, "the branch goes")

step "the lesson goes on to its end and is completed"
waitUntil(function() return #requests("students/complete_lesson/pictures-branch") == 1 end, 40, "the lesson completed")
-- The last run's post and the lesson's go out together, on connections of their own: either may come first.
waitUntil(function() return #requests(posts) >= 2 end, 5, "a post for each run")
wait(1)
expect(#requests(posts) == 2, "a post for each run, not " .. #requests(posts))
local ending
waitUntil(function()
  for _, e in ipairs(trace("panel")) do
    if e.name:find("LessonComplete", 1, true) then ending = e.name end
  end
  return ending ~= nil and find(ending) ~= nil and visible(find(ending).path)
end, 40, "the lesson's end card")
wait(1)
local message = find(ending).path .. "/Card/Message"
expect(exists(message) and text(message):find("学完了", 1, true),
       "the card says the lesson is done: " .. tostring(text(message)))
expect(#trace("error") == 0, "no fault")
looks.check "move-picture-branch-end"
screenshot "move-picture-branch-end.png"
