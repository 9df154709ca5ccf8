-- options: --open cursorFishGameScene
-- The cursor-fish scene opened without a chosen score: the packaged "Twinkle" plays instead, and its run ends on the
-- result panel without a post, since a score nobody chose has nothing to be ranked against.
local looks = require "steps.looks"
local fish = require "steps.cursor_fish"
local scene = "Canvas"

step "the packaged score plays"
waitUntil(scene .. "/PlayToggle", 20, "the scene")
wait(1)
expectText(scene .. "/TopPanel/TitleBox/Title", "小星星")
tap(scene .. "/PlayToggle")
fish.strumAlong(fish.strip(), fish.song)

step "the result shows, nothing is posted"
waitUntil(function() return exists("NewResultRankPanel") and visible("NewResultRankPanel") end, 20, "the result panel")
expect(#requests("score/play_result") == 0, "no post for the packaged score")
wait(2)
looks.check "cursor_fish_scene_demo_result"
screenshot "cursor_fish_scene_demo_result.png"