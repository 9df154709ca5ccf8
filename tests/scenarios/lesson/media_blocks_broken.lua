-- options: --open ROZEriruZuzidUvaviv?mode=play&lessonId=blocks-broken
-- A lesson with blocks that cannot load: a video whose file is gone, a game this build does not have and a block
-- whose kind came scrambled. The child is told of the video, play passes over it, the game can be skipped, the
-- scrambled block says on its card that it cannot be opened and can be skipped too, the picture after them shows,
-- and the back button still leads home.
local player = "ROZEriruZuzidUvaviv/Player/"
local bars = player .. "controlContentNode/"
local bottom = bars .. "bottomNode/"
local layer = player .. "objectContentNode/BranchTimelineLayer/"

step "the missing video is told and passed over"
waitUntil(function() return #toasts("视频") > 0 end, 15, "the message about the video")
waitUntil(function() return visible(bottom .. "playButton") end, 5, "the controls")
screenshot "media-blocks-broken-video.png"
tap(bottom .. "playButton")

step "the game that cannot load can be skipped"
waitUntil(function() return visible(layer .. "PassButton") end, 10, "the game's place")
wait(2)
screenshot "media-blocks-broken-game.png"
tap(layer .. "PassButton")

step "the scrambled block says it cannot be opened, and can be skipped"
local words = layer .. "contentNode/ScrollText(Clone)/ScrollWithMask/contentText"
if not visible(bottom .. "playButton") then tap({ 300, 420 }) frames(2) end
tap(bottom .. "playButton")
waitUntil(function() return exists(words) and visible(words) end, 10, "the scrambled block's card")
expect(text(words) == "这个练习暂时打不开，可以跳过", "the card says why it is empty: " .. text(words))
expect(visible(layer .. "PassButton"), "its skip is there")
screenshot "media-blocks-broken-scrambled.png"
tap(layer .. "PassButton")

step "the picture after them shows, and the way back leads home"
if not exists(player .. "objectContentNode/BITImage(Clone)") or not visible(player .. "objectContentNode/BITImage(Clone)") then
  if not visible(bottom .. "playButton") then tap({ 300, 420 }) frames(2) end
  tap(bottom .. "playButton")
end
waitUntil(function() return exists(player .. "objectContentNode/BITImage(Clone)") and
                             visible(player .. "objectContentNode/BITImage(Clone)") end, 10, "the picture")
if not visible(bars .. "topNode/backButtonn") then tap({ 300, 420 }) frames(2) end
tap(bars .. "topNode/backButtonn")
waitUntil(function() return visible("LeaveButton") end, 5, "the question before leaving")
tap "LeaveButton"
waitUntil(function() return not exists("ROZEriruZuzidUvaviv") end, 10, "back on the home screen")
