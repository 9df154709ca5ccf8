-- options: --open LoadResourceScene?redirect=ZEZErizuz&mode=play&lessonId=guitar-teacher
-- A lesson's practice branch with the teacher's video (resource type 7): the tab practice page shows the whole teacher
-- across the top above a band in the bottom half, the video runs with the take, muted while the child is scored, and
-- the take is graded and posted as the lesson's.
local looks = require "steps.looks"
local player = "ZEZErizuz/Player/"
local page = player .. "objectContentNode/StavePraticeLayer"

step "the branch opens with the teacher's video above the band"
waitUntil(function() return visible(page .. "/staveContentNode") end, 15, "the practice page")
waitUntil(function() return visible(page .. "/BITVideoPlayer") end, 5, "the teacher's video")
-- The lesson fades into its branch through dark; the teacher's first frame is already up when the fade clears.
waitUntil(function() return not visible(player .. "TransitionViewBG") end, 5, "the end of the fade into the branch")
frames(5)
screenshot "stave-teacher-open.png"
local video = find(page .. "/BITVideoPlayer")
expect(video.rect[3] >= 1000, "the video runs across the screen: " .. tostring(video.rect[3]))
-- The child's cue stands under the band, where it hides nothing of the teacher.
expect(#toasts("现在你开始吧") == 1, "the child is told to start")
local tip = find(page .. "/ToastPanel/Rim")
expect(tip and visible(tip.path), "the cue shows")
expect(tip.rect[2] + tip.rect[4] <= video.rect[2], "the cue stands below the teacher's video: its top at "
       .. (tip.rect[2] + tip.rect[4]) .. ", the video's foot at " .. video.rect[2])
-- The teacher is seen whole, above the band: the band covers none of the video's area.
local band = find(page .. "/staveContentNode")
expect(video.rect[2] >= band.rect[2] + band.rect[4] - 1,
       "the video stands above the band: " .. video.rect[2] .. " against " .. (band.rect[2] + band.rect[4]))

step "the lesson's button guide, when it shows, is tapped through"
for _ = 1, 6 do
  local guide = find(player .. "guideContentNode")
  if not (guide and guide.visible) then break end
  tap({ 667, 375 })
  wait(0.4)
end

step "play along with the teacher"
local countdown = page .. "/staveContentNode/staveLayer(Clone)/countdownContentNode"
local function counting() local c = find(countdown) return c and c.visible end
waitUntil(counting, 10, "the count-down")
waitUntil(function() return not counting() end, 10, "the end of the count-down")
wait(3.33)
play "C4:0.83 C4:0.83 G4:0.83 G4:0.83 A4:0.83 A4:0.83 G4:1.66"
looks.check "stave-teacher-playing"
screenshot "stave-teacher-playing.png"
play "F4:0.83 F4:0.83 E4:0.83 E4:0.83 D4:0.83 D4:0.83 C4:1.66"
waitUntil(function() return #requests("students/play_score/10") > 0 end, 40, "the lesson score post")
log(requests("students/play_score/10")[1])
waitUntil(function() return visible("NextButton") end, 10, "the result's next button")
wait(1)
looks.check "stave-teacher-result"
screenshot "stave-teacher-result.png"
