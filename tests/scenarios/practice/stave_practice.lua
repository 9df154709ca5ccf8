-- The tablature practice from its home card: the first-use guide points at the vertical score and the mode, loop
-- and more buttons; the speed slider refuses to move in score mode; the child plays "Twinkle" along the band on the
-- guitar, and the take is graded, posted to "score/play_result" and shown with its rank.
local looks = require "steps.looks"
local s = "StavePractice"
local page = s .. "/pageParent/StavePracticeLayer(Clone)"

step "open the tab practice"
openCard("practice", "stave")
waitUntil(s .. "/guide/guideButton", 15, "the guide")
looks.check "stave-practice-guide"
screenshot "stave-practice-guide.png"

step "the guide, step by step"
for _ = 1, 4 do
  tap(s .. "/guide/guideButton")
  wait(0.3)
end
expect(not visible(s .. "/guide"), "the guide is done")
looks.check "stave-practice-start"
screenshot "stave-practice-start.png"

step "no speed change in score mode"
tap(page .. "/controlContentNode/topContentNode/buttons/moreButton")
waitUntil(page .. "/settingContentNode/moreSettingPanel/speedBlocker", 5, "the more panel")
tap(page .. "/settingContentNode/moreSettingPanel/speedBlocker")
wait(0.3)
expect(#toasts("评分模式不可调速") > 0, "the slider says why it does not move")
tap(page .. "/controlContentNode/topContentNode/buttons/moreButton")

step "play along"
tap(page .. "/playButton")
wait(2)
looks.check "stave-practice-countdown"
screenshot "stave-practice-countdown.png"
-- The count-down, then the lead-in measure.
wait(2 + 3.33)
play "C4:0.83 C4:0.83 G4:0.83 G4:0.83 A4:0.83 A4:0.83 G4:1.66"
looks.check "stave-practice-playing"
screenshot "stave-practice-playing.png"
play "F4:0.83 F4:0.83 E4:0.83 E4:0.83 D4:0.83 D4:0.83 C4:1.66"
waitUntil(function() return #requests("score/play_result") > 0 end, 40, "the result post")
local post = requests("score/play_result")[1]
log(post)
expect(post:find('"mid":"guitar%-twinkle"') ~= nil, "the post names the score: " .. post)
expect(post:find('"level":"F"') == nil, "a good take is not graded F: " .. post)
expect(traced("answer", "right") >= 7, "the notes played were judged right, each as the child sees it")
waitUntil(function()
  for _, p in ipairs(trace("panel")) do if p.name == "NewResultRankPanel" then return true end end
  return false
end, 10, "the result panel")
wait(2)
looks.check "stave-practice-result"
screenshot "stave-practice-result.png"

step "again: the page comes back from under the panel and plays once more"
expect(not visible(page .. "/staveContentNode") and not visible(page .. "/scoreContentNode"),
       "the band and the running score wait under the panel")
tap "AgainButton"
waitUntil(function() return not visible("AgainButton") end, 3, "the panel goes")
expect(visible(page .. "/staveContentNode") and visible(page .. "/scoreContentNode"), "the band and the score are back")
waitUntil(function() return visible(page .. "/staveContentNode/staveLayer(Clone)/countdownContentNode") end, 5,
          "the count-down of the next take")
