-- options: --edition main
-- In the edition held upright the lesson assembled from materials turns the screen to landscape, with all of its
-- bars on screen, shows its picture between the bars, and turns the screen back when the child leaves, here from
-- inside a practice.
local player = "ROZEriruZuzidUvaviv/Player/"
local bars = player .. "controlContentNode/"
local bottom = bars .. "bottomNode/"
local home = "MainCanvas/PanelLayer/HomePanel"
local lessonPlayer = require "steps.player"

step "open the lesson from the lessons shelf"
lessonPlayer.open("walk-the-scale", player)
wait(5)
lessonPlayer.showBars(player)
for _, part in ipairs({ "topNode/backButtonn", "topNode/titleCard", "bottomNode/playButton", "bottomNode/rewBtn",
                        "bottomNode/ffBtn", "bottomNode/VideoSeekSlider", "bottomNode/allTime" }) do
  expect(visible(bars .. part), part .. " is on screen")
end
screenshot "media-blocks-upright.png"

step "the picture fills the screen between the bars"
tap(bottom .. "VideoSeekSlider/EventNodeContent/3/DotNode")
waitUntil(function() return visible(player .. "objectContentNode/BITImage(Clone)") end, 10, "the picture")
frames(40)
screenshot "media-blocks-upright-picture.png"

step "leaving from inside the tuner goes home, upright again"
if not visible(bottom .. "playButton") then tap({ 300, 420 }) frames(2) end
drag(bottom .. "VideoSeekSlider", { by = { -600, 0 } }, 0.3)  -- back into the first video
frames(5)
tap(bottom .. "playButton")
waitUntil(function() return visible(bars .. "reStartButton") end, 30, "the end of the first video")
tap(bottom .. "playButton")
waitUntil(function() return visible(player .. "objectContentNode/BranchTimelineLayer/PassButton") end, 10, "the tuner")
wait(2)
expect(not visible(player .. "EventNodeScroll(Clone)/scrollRect/arrow"), "the materials list's tab steps aside for the tuner")
screenshot "media-blocks-upright-tuner.png"
tap(bars .. "topNode/backButtonn")
waitUntil(function() return visible("LeaveButton") end, 5, "the question before leaving")
tap "LeaveButton"
waitUntil(function() return not exists("ROZEriruZuzidUvaviv") and visible(home .. "/Shelf_lessons") end, 10, "the home screen")
wait(1)
screenshot "media-blocks-upright-home.png"
