-- options: --open LoadResourceScene?redirect=ZEZErizuz&mode=play&lessonId=drum-branch
-- The lesson "小脚丫打鼓闯关" stops at a locked drum branch (resource type 21) whose rule asks for grade B twice: the
-- child beats "Two Tigers" along the footprints after the count-down. A clean run posts A+ and passes one of two,
-- with no way on yet; a run without a stroke posts F, not passed; a second clean run passes the branch, and next
-- takes the child back to the lesson, which goes on.
local drum = require "steps.drum"
local looks = require "steps.looks"
local strokes = require "steps.strokes"
local player = "ZEZErizuz/Player/"
local practice = player .. "objectContentNode/BranchTimelineLayer/contentNode/DrumGamePractice(Clone)"
local panel = practice .. "/DrumGamePanel"
local posts = "students/play_score/30"

-- One run from its count-down: every beat struck, or none; gives the score post it made.
local function run(strike, shot)
  local before = #requests(posts)
  waitUntil(function() return visible(panel .. "/ShowTimeBG(Clone)") end, 15, "the count-down")
  if strike then
    drum.strikeAlong(panel, 6)
    if shot then
      looks.check "mid-play"
      screenshot(shot)
    end
    drum.strikeAlong(panel, drum.hits - 6)
  end
  return strokes.lessonPost(posts, before, 40)
end

local function card() return find("NewResultRankPanel").path .. "/Card" end
local function tip() return text(card() .. "/Tips/Tip") end

step "the branch opens with the drum score and counts down"
strokes.pastGuide(player)
waitUntil(function() return visible(panel) end, 25, "the drum branch")
waitUntil(function() return #find(panel .. "/DrumBeatParent").childNames > 0 end, 5, "the score laid out")
screenshot "drum-branch-open.png"
expect(visible(practice .. "/ScoreBox"), "a child's run shows its score")
expect(not visible(panel .. "/ButtonParent/ControllerButton"), "the lesson plays the score, not its own control")

step "a clean run posts A+ and passes one of two; next is refused"
local first = run(true, "drum-branch-mid.png")
for _, field in ipairs({ '"is_pass":"0"', '"score_level":"A+"', '"lesson_id":"drum-branch"' }) do
  expect(first:find(field, 1, true), field .. " in " .. first)
end
expect(tip():find("通关条件需2次达到B级，已完成1/2次", 1, true) ~= nil, "the rule's count: " .. tip())
looks.check "the result"
screenshot "drum-branch-result.png"
expect(not visible("NextButton"), "the result offers no way on yet")

step "a run without a stroke posts F, not passed"
tap(card() .. "/AgainButton")
local quiet = run(false)
for _, field in ipairs({ '"is_pass":"0"', '"score_level":"F"', '"score":"0"' }) do
  expect(quiet:find(field, 1, true), field .. " in " .. quiet)
end
expect(tip():find("已完成1/2次", 1, true) ~= nil, "still one of two: " .. tip())
-- One mascot cheers the child on; beside the tip stands the teacher, not a second mascot.
expect(visible(card() .. "/Level/Badge/Encourage"), "the mascot cheers the child on")
local teacher = find(card() .. "/Tips/Teacher").sprite or ""
expect(teacher:find("teacher", 1, true) ~= nil, "the teacher beside the tip: " .. teacher)
screenshot "drum-branch-lost.png"

step "a second clean run passes and the lesson goes on"
tap(card() .. "/AgainButton")
local second = run(true)
expect(second:find('"is_pass":"1"', 1, true), "passed: " .. second)
waitUntil(function() return visible("NextButton") end, 5, "the way on")
expect(tip():find("已完成2/2次", 1, true) ~= nil, "two of two: " .. tip())
screenshot "drum-branch-passed.png"
tap "NextButton"
waitUntil(function() return not visible(panel) end, 5, "the branch goes")
waitUntil(function() return visible(player .. "objectContentNode/BITImage(Clone)") end, 15, "the next picture of the lesson")
expect(#trace("error") == 0, "no fault")
