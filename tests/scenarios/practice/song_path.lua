-- options: --open LoadResourceScene?redirect=ScorePractice&scoreId=song-path
-- The song path of "小星星 弹唱": its steps are the chord practice, two segments and the whole song. The song has no
-- chord games, so the first segment comes at once. The whole song refuses to open before the segments are done; a
-- segment played badly offers a slower run, and the next run plays at 0.75. Back at normal speed each segment played
-- right goes on ("继续章节"), and once the whole song is played right the child leaves the path.
local looks = require "steps.looks"
local row = "ScorePractice/PracticeProgressPanel/PracticeProgress/pointmask/"
local function caption(i) return text(row .. "point" .. i .. "/Text") end

step "the steps show; the first segment is chosen"
waitUntil(function() return exists(row .. "point3") end, 20, "the progress row")
expectText(row .. "point0/Text", "和弦练习")
expectText(row .. "point1/Text", "段落1")
expectText(row .. "point3/Text", "全曲")
waitUntil(function() return visible("ScorePractice/staveParent/stavecuttimepanel") end, 5, "the start panel")
expect(text("ScorePractice/staveParent/stavecuttimepanel/title"):find("当前段落:1", 1, true) ~= nil,
       "segment 1: " .. text("ScorePractice/staveParent/stavecuttimepanel/title"))
looks.shot "song-path-start"

step "the count-in stands left of the cursor, clear of the time signature and the first notes"
waitUntil(function() return visible("countdownContentNode") end, 10, "the count-in")
local count = find("countdownContentNode")
local cursor = find(count.path:gsub("countdownContentNode$", "") .. "scrollViewNode/cursorContentNode/cursorNode")
expect(count.rect[1] + count.rect[3] < cursor.rect[1], ("the count-in (to %.0f) stands left of the cursor (%.0f)"):format(
  count.rect[1] + count.rect[3], cursor.rect[1]))
looks.shot "song-path-count-in"

step "the whole song is refused before the segments"
tap(row .. "point3")
waitUntil(function() return #toasts("请先完成前一个章节") > 0 end, 3, "the refusal")
-- The bar under the steps takes the tap of the step above it.
local bar = find("ScorePractice/PracticeProgressPanel/PracticeProgress/bgmask/cell3").rect
tap({ bar[1] + bar[3] / 2, bar[2] + bar[4] / 2 })
waitUntil(function() return #toasts("请先完成前一个章节") > 1 end, 3, "the refusal of a tap on the bar")

step "as the segment plays the steps fold away, their bar rising above the tools that move up in their room"
waitUntil(function() return not visible("countdownContentNode") end, 10, "the end of the count-in")
wait(0.3)
looks.check "song-path-folding"
wait(0.4)
local bar = find("ScorePractice/PracticeProgressPanel/PracticeProgress/bgmask")
local back = find("ScorePractice/staveParent/controlContentNode/topContentNode/backButton")
expect(bar.rect[2] >= back.rect[2] + back.rect[4], ("the steps' bar (from %.0f) lies above the back button (to %.0f)"):format(
  bar.rect[2], back.rect[2] + back.rect[4]))
looks.shot "song-path-playing"
local pause = find("ScorePractice/staveParent/playButton").rect
expect(pause[1] + pause[3] < cursor.rect[1], ("the play button (to %.0f) stands left of the cursor (%.0f): the syllables "
  .. "coming to it pass under no button near it"):format(pause[1] + pause[3], cursor.rect[1]))

step "a segment played badly offers a slower run"
waitUntil(function() return visible("NextButton") end, 60, "the result")
wait(1)
local next = find("NextButton").path
expect(text(next .. "/label") == "降速练习", "the next button: " .. text(next .. "/label"))
expect(traced("answer", "wrong") > 0, "the beats let pass were judged wrong, each as the child sees it")
local heading = text(find("NewResultRankPanel").path .. "/Card/Title") or ""
expect(not heading:find("可以往下学了", 1, true), "a segment not passed is not told it may go on: " .. heading)
looks.shot "song-path-failed"
tap "NextButton"
waitUntil(function() return #toasts("当前速度 0.75X") > 0 end, 3, "the slower speed")
looks.shot "song-path-slower"

step "the rankings page shows the players and, a page at a time, the song's chords"
-- The page opens among the app's panels; its parts are named from wherever it landed.
local function rank(part)
  local page = find("Rank&Preview")
  return (page and page.path or "Rank&Preview") .. "/" .. part
end
waitUntil(function() return not visible("ScorePractice/staveParent/stavecuttimepanel") end, 10, "the start panel gone")
-- The child opens the rankings while the new speed's toast still shows: the toast spoke of the stave, and goes with
-- it under the page, where it would cross the page's rows.
expect(visible("ScorePractice/ToastPanel"), "the speed's toast still shows")
tap "ScorePractice/staveParent/controlContentNode/topContentNode/rankButton"
waitUntil(function() return visible(rank("RankingView")) end, 5, "the rankings")
expect(not visible("ToastPanel"), "no toast over the rankings")
looks.shot "song-path-rank"
tap(rank("SegmentPanel/PreviewBtn"))
waitUntil(function() return visible(rank("Preview/ScrollPanel")) end, 3, "the chords")
frames(5)
expect(exists(rank("Preview/PageNums/page1")), "the three chords take two pages")
tap(rank("Preview/NextBtn"))
wait(0.5)
looks.shot "song-path-rank-chords"
tap(rank("Preview/PageNums/page0"))
wait(0.5)
looks.shot "song-path-rank-chords-first"
tap(find("Rank&Preview").path:gsub("/Rank&Preview$", "") .. "/returnBtn")
waitUntil(function() return not visible("Rank&Preview") end, 3, "the rankings closed")

-- From the tap on play (or the end of the start panel): the count-down, then the lead-in measure at 72 a minute.
local beat = 60 / 72
local function leadIn() wait(7.33) end
local function result(label)
  waitUntil(function() return visible("NextButton") end, 40, "the result")
  wait(1)
  local next = find("NextButton").path
  expect(text(next .. "/label") == label, "the next button: " .. text(next .. "/label"))
  expect(not visible("ScorePractice/staveParent/playButton") and not visible("ScorePractice/staveParent/go1xBtn"),
         "the stave's tools wait under the result")
end
local segment1 = "C4:0.83 C4:0.83 G4:0.83 G4:0.83 A4:0.83 A4:0.83 G4:1.66"
local segment2 = "F4:0.83 F4:0.83 E4:0.83 E4:0.83 D4:0.42 E4:0.42 D4:0.83 C4:1.66"

step "back at normal speed, the first segment played right goes on"
tap "ScorePractice/staveParent/go1xBtn"
waitUntil(function() return #toasts("当前速度 1X") > 0 end, 3, "normal speed again")
tap "ScorePractice/staveParent/playButton"
leadIn()
play(segment1)
result("继续章节")
looks.shot "song-path-segment-passed"
tap "NextButton"

step "the second segment, played right"
waitUntil(function()
  return visible("ScorePractice/staveParent/stavecuttimepanel")
      and text("ScorePractice/staveParent/stavecuttimepanel/title"):find("当前段落:2", 1, true) ~= nil
end, 5, "segment 2")
waitUntil(function() return not visible("ScorePractice/staveParent/stavecuttimepanel") end, 5, "its start")
leadIn()
play(segment2)
result("继续章节")
tap "NextButton"

step "the whole song, played right, and the child leaves the path"
waitUntil(function()
  return visible("ScorePractice/staveParent/stavecuttimepanel")
      and text("ScorePractice/staveParent/stavecuttimepanel/title") == "整曲练习"
end, 5, "the whole song")
looks.shot "song-path-whole-song"
waitUntil(function() return not visible("ScorePractice/staveParent/stavecuttimepanel") end, 5, "its start")
leadIn()
play(segment1)
play(segment2)
for _, chord in ipairs({ "C3 E3 G3 C4 E4", "C3 E3 G3 C4 E4", "G2 B2 D3 G3 B3 G4" }) do strum(chord, beat) end
result("退出章节")
looks.shot "song-path-whole-passed"
tap "NextButton"
waitUntil(function() return not exists("ScorePractice") end, 10, "leaving the path")
