-- options: --open LoadResourceScene?redirect=ZEZErizuz&mode=play&lessonId=little-lamb
-- The lesson "五线谱闯关" first shows the staff of "Mary Had a Little Lamb" over its video, then stops at a locked
-- branch whose rule asks for grade B twice: the teacher's video plays under the staff while the child plays the tune
-- into the microphone after the count-in; the result posts the grade with is_pass 0 and says one of two is done,
-- with no way on yet; a silent take grades below B and counts nothing; a second good take passes, and next takes the child
-- back to the lesson, which goes on.
local looks = require "steps.looks"
local player = "ZEZErizuz/Player/"
local practice = player .. "objectContentNode/BranchTimelineLayer/contentNode/MusicalNotationBIT(Clone)"
local sheet = practice .. "/staff/sheet"
local video = practice .. "/band/video/picture"
local posts = "students/play_score/31"
-- The tune at a quarter of 120, after the staff's lead-in bar.
local firstHalf = "-:2 E4:0.5 D4:0.5 C4:0.5 D4:0.5 E4:0.5 E4:0.5 E4:1 D4:0.5 D4:0.5 D4:1 E4:0.5 G4:0.5 G4:1"
local secondHalf = "E4:0.5 D4:0.5 C4:0.5 D4:0.5 E4:0.5 E4:0.5 E4:0.5 E4:0.5 D4:0.5 D4:0.5 E4:0.5 D4:0.5 C4:2"

local function panel() return find("NewResultRankPanel") end
local function tip() return text(panel().path .. "/Card/Tips/Tip") end

-- One take: the count-in from 4, then the tune (or silence); returns the score post it made.
local function take(shot, silent)
  local before = #requests(posts)
  local function counting() return visible(sheet .. "/countdown") end
  waitUntil(counting, 15, "the count-in")
  expectText(sheet .. "/countdown/number", "4")
  waitUntil(function() return not counting() end, 6, "the end of the count-in")
  local v = find(video)
  expect(v.playing, "the teacher's video plays with the take")
  expect(v.muted, "a child's take does not hear the teacher")
  if silent then
    wait(4)
  else
    play(firstHalf)
    if shot then screenshot(shot) end
    play(secondHalf)
  end
  waitUntil(function() return #requests(posts) > before end, 40, "the score post")
  waitUntil(function() return panel() and visible(panel().path .. "/Card/AgainButton") end, 10, "the result")
  wait(1)
  expect(not find(video).playing, "the video stops with the take")
  local post = requests(posts)[#requests(posts)]
  -- The card's number is the take's points, as the counter over the staff counted them to the end.
  local counted = text(sheet .. "/scoreBox/scoreText")
  expect(post:match('"score":"(%d+)"') == counted, "the points the play showed, " .. tostring(counted) .. ": " .. post)
  expect(not visible(sheet) and not visible(practice .. "/band/video"),
         "the staff's card and the teacher's band, wider and lower than the panel, wait under it")
  return post
end

step "the lesson shows the staff over its video"
waitUntil(function() return visible(player .. "objectContentNode/MusicalNotationBIT(Clone)/staff/sheet") end, 20,
          "the staff on the lesson")
wait(1.5)
screenshot "staff-lesson-timeline.png"
expect(not visible(player .. "objectContentNode/MusicalNotationBIT(Clone)/staff/sheet/scoreBox"),
       "the lesson's own staff keeps no score")

step "the branch opens with the teacher's video under the staff"
for _ = 1, 10 do
  local guide = find(player .. "guideContentNode")
  if guide and guide.visible then tap({ 667, 375 }) end
  if visible(sheet) then break end
  wait(0.5)
end
waitUntil(function() return visible(sheet) end, 15, "the staff branch")
waitUntil(function() return find(video).picture end, 5, "the teacher's video's first picture")
-- Once the lesson's fade into the branch is over.
wait(1.5)
screenshot "staff-branch-open.png"
local v, staff = find(practice .. "/band/video").rect, find(sheet).rect
local size = screenSize()
expect(v[1] >= 0 and v[2] >= 0 and v[1] + v[3] <= size[1] + 0.5 and v[2] + v[4] <= size[2] + 0.5,
       "the whole video is on the screen")
expect(v[2] + v[4] <= staff[2] + 0.5, "the video stands under the staff, not on it")

step "a good take posts its grade, not yet passed; one of two is done and there is no way on"
local first = take("staff-branch-playing.png")
log(first)
expect(first:match("score_level[^%w]+[AB]") ~= nil, "the take is graded B or better: " .. first)
expect(first:match("is_pass[^%w]+0") ~= nil, "the branch is not passed yet: " .. first)
expect(tip():find("通关条件需2次达到B级，已完成1/2次", 1, true) ~= nil, "the rule's count: " .. tip())
looks.check "the result"
screenshot "staff-branch-result.png"
expect(not visible("NextButton"), "the result offers no way on yet")

step "a silent take is judged, not waved through: below B, and still one of two"
tap(panel().path .. "/Card/AgainButton")
local quiet = take(nil, true)
-- The room lets some of the backing's bass through to the microphone, so the child's silence is not quite an F.
expect(quiet:match("score_level[^%w]+[CDEF]") ~= nil, "a silent take is graded below B: " .. quiet)
expect(tip():find("已完成1/2次", 1, true) ~= nil, "still one of two: " .. tip())
expect(not visible("NextButton"), "still no way on")

step "a second good take passes the branch and the lesson goes on"
tap(panel().path .. "/Card/AgainButton")
local second = take()
expect(second:match("is_pass[^%w]+1") ~= nil, "the branch is passed: " .. second)
waitUntil(function() return visible("NextButton") end, 5, "the way on")
expect(tip():find("已完成2/2次", 1, true) ~= nil, "two of two: " .. tip())
screenshot "staff-branch-passed.png"
tap "NextButton"
waitUntil(function() return not visible(sheet) end, 5, "the branch goes")
waitUntil(function() return visible(player .. "objectContentNode/BITImage(Clone)") end, 15,
          "the next picture of the lesson")
expect(#trace("error") == 0, "no fault")
