-- options: --open LoadResourceScene?redirect=ZEZErizuz&mode=play&lessonId=djembe-branch
-- The lesson "小手拍手鼓闯关" stops at a locked branch with the djembe score and its teacher's video (resource type 23)
-- in the advanced display, whose rule asks for grade B once. A run without a stroke posts F, not passed, and next is refused; a clean run posts A+,
-- passed, and next takes the child back to the lesson, which goes on.
local djembe = require "steps.djembe"
local looks = require "steps.looks"
local strokes = require "steps.strokes"
local player = "ZEZErizuz/Player/"
local branch = player .. "objectContentNode/BranchTimelineLayer/contentNode/DrumDjembePractice(Clone)"
local posts = "students/play_score/41"

local function card() return find("NewResultRankPanel").path .. "/Card" end
local function result(before) return strokes.lessonPost(posts, before, 60) end

step "the lesson comes to its djembe branch"
strokes.pastGuide(player)

step "the branch opens with the teacher's video and the score in the advanced display"
waitUntil(function() return visible(branch) and visible(djembe.beats(branch)) end, 30, "the djembe branch")
wait(1)
expect(visible(branch .. "/ScoreBox"), "a child's run shows its score")
expect(visible(branch .. "/VideoPlayer"), "the teacher's video")
local first = djembe.beats(branch) .. "/ccNode-1"
expect(exists(first .. "/imageNode-doColor"), "note heads")
screenshot "djembe-branch-open.png"

step "a run without a stroke posts F, not passed; next is refused"
waitUntil(function() return visible(branch .. "/Countdown") end, 15, "the count-down")
local quiet = result(0)
for _, field in ipairs({ '"is_pass":"0"', '"score_level":"F"', '"score":"0"', '"lesson_id":"djembe-branch"' }) do
  expect(quiet:find(field, 1, true), field .. " in " .. quiet)
end
expect(not visible("NextButton"), "the result offers no way on yet")
screenshot "djembe-branch-lost.png"

step "a clean run posts A+ and passes; the lesson goes on"
tap(card() .. "/AgainButton")
waitUntil(function() return visible(branch .. "/Countdown") end, 10, "the count-down")
log("struck: " .. djembe.strikeToEnd(branch))
local clean = result(1)
for _, field in ipairs({ '"is_pass":"1"', '"score_level":"A+"' }) do
  expect(clean:find(field, 1, true), field .. " in " .. clean)
end
waitUntil(function() return visible("NextButton") end, 5, "the way on")
looks.check "djembe branch result"
screenshot "djembe-branch-passed.png"
tap "NextButton"
waitUntil(function() return not visible(branch) end, 5, "the branch goes")
waitUntil(function() return visible(player .. "objectContentNode/BITImage(Clone)") end, 15, "the next picture of the lesson")
expect(#trace("error") == 0, "no fault")
