-- options: --open LoadResourceScene?redirect=ZEZErizuz&mode=play&lessonId=guitar-branch
-- The guitar lesson "吉他闯关" stops at a locked practice branch: the tablature practice page opens over the lesson,
-- the child plays "Twinkle" along the band, the take reaches the rule (one take at C+ or better), the result says so,
-- and "往下学" takes the child back to the lesson, which goes on to its next picture.
local player = "ZEZErizuz/Player/"
local page = player .. "objectContentNode/StavePraticeLayer"

step "the lesson opens; its branch opens the practice page"
waitUntil(function() return visible(page .. "/staveContentNode") end, 15, "the practice page")
frames(5)
screenshot "stave-branch-open.png"

step "the lesson's button guide, when it shows, is tapped through"
for _ = 1, 6 do
  local guide = find(player .. "guideContentNode")
  if not (guide and guide.visible) then break end
  tap({ 667, 375 })
  wait(0.4)
end

step "play the branch"
-- The count-down, the lead-in measure, then the tune.
local countdown = page .. "/staveContentNode/staveLayer(Clone)/countdownContentNode"
local function counting() local c = find(countdown) return c and c.visible end
waitUntil(counting, 10, "the count-down")
waitUntil(function() return not counting() end, 10, "the end of the count-down")
wait(3.33)
play "C4:0.83 C4:0.83 G4:0.83 G4:0.83 A4:0.83 A4:0.83 G4:1.66"
screenshot "stave-branch-playing.png"
play "F4:0.83 F4:0.83 E4:0.83 E4:0.83 D4:0.83 D4:0.83 C4:1.66"
waitUntil(function() return #requests("students/play_score/10") > 0 end, 40, "the lesson score post")
log(requests("students/play_score/10")[1])

step "the result shows the rule passed"
waitUntil(function() return visible("NextButton") end, 10, "the result's next button")
wait(1)
screenshot "stave-branch-result.png"
local tip = find("NewResultRankPanel").path .. "/Card/Tips/Tip"
expect(text(tip):find("已完成1/1次", 1, true) ~= nil, "the rule is met: " .. text(tip))
tap "NextButton"
waitUntil(function() return not visible(page .. "/staveContentNode") end, 5, "the page goes")

step "the lesson goes on"
waitUntil(function() return visible(player .. "objectContentNode/BITImage(Clone)") end, 15,
          "the next picture of the lesson")
screenshot "stave-branch-after.png"
