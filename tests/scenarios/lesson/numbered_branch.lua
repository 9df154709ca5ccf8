-- options: --open LoadResourceScene?redirect=ZEZErizuz&mode=play&lessonId=numbered-branch
-- The lesson "唱简谱闯关" stops at a locked numbered-score branch whose rule asks for grade B twice: the child sings
-- "两只老虎" after the count-in; the result posts its grade and says one of two is done, with no way on yet; a
-- silent run fails; a second clean run passes, and next takes the child back to the lesson, which goes on. The
-- teacher's video stands over the line, whole on the screen; it plays with each run, without its sound (the child
-- sings), and stops when the run ends.
local player = "ZEZErizuz/Player/"
local practice = player .. "objectContentNode/BranchTimelineLayer/contentNode/NumberedScorePractice(Clone)"
local song = "C4:0.62 D4:0.62 E4:0.62 C4:0.62 C4:0.62 D4:0.62 E4:0.62 C4:0.62 E4:0.62 F4:0.62 G4:1.25 "
  .. "E4:0.62 F4:0.62 G4:1.25 G4:0.31 A4:0.31 G4:0.31 F4:0.31 E4:0.62 C4:0.62 G4:0.31 A4:0.31 G4:0.31 F4:0.31 "
  .. "E4:0.62 C4:0.62 C4:0.62 G3:0.62 C4:1.25 C4:0.62 G3:0.62 C4:1.25"
local posts = "students/play_score/20"
local video = practice .. "/video"

local function countIn()
  local function counting() return visible(practice .. "/countdown") end
  waitUntil(counting, 15, "the count-in")
  expectText(practice .. "/countdown/number", "4")
  waitUntil(function() return not counting() end, 6, "the end of the count-in")
end

-- One run: the count-in, the lead-in bar, then the song or silence; returns the score post it made.
local function run(sung, shot)
  local before = #requests(posts)
  countIn()
  wait(2.5)
  local v = find(video)
  expect(v.playing, "the teacher's video plays with the run")
  expect(v.muted, "a child's run does not hear the teacher")
  local at = v.videoMs
  if sung then
    sing(song)
  else
    wait(1)
  end
  expect(find(video).videoMs > at, "the video moves on: " .. at .. " then " .. find(video).videoMs)
  if shot then screenshot(shot) end
  waitUntil(function() return #requests(posts) > before end, 40, "the score post")
  waitUntil(function() return find("NewResultRankPanel") and visible(find("NewResultRankPanel").path .. "/Card/AgainButton") end,
            10, "the result")
  wait(1)
  expect(not find(video).playing, "the video stops with the run")
  return requests(posts)[#requests(posts)]
end

local function tip() return text(find("NewResultRankPanel").path .. "/Card/Tips/Tip") end

step "the branch opens and counts in"
for _ = 1, 6 do
  local guide = find(player .. "guideContentNode")
  if not (guide and guide.visible) then break end
  tap({ 667, 375 })
  wait(0.4)
end
waitUntil(function() return visible(practice .. "/layer") end, 15, "the numbered branch")
screenshot "numbered-branch-open.png"
waitUntil(function() return find(video).picture end, 5, "the teacher's video's first picture")
local v, line = find(video).rect, find(practice .. "/layer").rect
local size = screenSize()
expect(math.abs(v[3] / v[4] - 16 / 9) < 0.01, "the video is 16:9: " .. v[3] .. " x " .. v[4])
expect(v[1] >= 0 and v[2] >= 0 and v[1] + v[3] <= size[1] + 0.5 and v[2] + v[4] <= size[2] + 0.5,
       "the whole video is on the screen")
expect(v[2] >= line[2] + line[4] - 0.5, "the video stands over the line, not on it")

step "a clean run posts its grade; one of two is done and next is refused"
local first = run(true, "numbered-branch-singing.png")
expect(first:match("level[^%w]+[AB]") ~= nil, "the run is graded B or better: " .. first)
expect(tip():find("通关条件需2次达到B级，已完成1/2次", 1, true) ~= nil, "the rule's count: " .. tip())
screenshot "numbered-branch-result.png"
expect(not visible("NextButton"), "the result offers no way on yet")

step "a silent run fails"
tap(find("NewResultRankPanel").path .. "/Card/AgainButton")
local quiet = run(false)
expect(quiet:match("level[^%w]+F") ~= nil, "a silent run is graded F: " .. quiet)
expect(tip():find("已完成1/2次", 1, true) ~= nil, "still one of two: " .. tip())

step "a second clean run passes and the lesson goes on"
tap(find("NewResultRankPanel").path .. "/Card/AgainButton")
run(true)
waitUntil(function() return visible("NextButton") end, 5, "the way on")
expect(tip():find("已完成2/2次", 1, true) ~= nil, "two of two: " .. tip())
screenshot "numbered-branch-passed.png"
tap "NextButton"
waitUntil(function() return not visible(practice .. "/layer") end, 5, "the branch goes")
waitUntil(function() return visible(player .. "objectContentNode/BITImage(Clone)") end, 15,
          "the next picture of the lesson")
expect(#trace("error") == 0, "no fault")
