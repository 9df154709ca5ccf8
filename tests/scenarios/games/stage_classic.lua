-- options: --game 80
-- The older stage game (type 80) in the game show: the accompaniment is on from the start, the child performs a
-- take of three seconds, sees it back and finishes; the result reaches the server once, with the take's whole
-- seconds and the accompaniment heard.
local endings = require "steps.endings"
local looks = require "steps.looks"
local stage = "GameShowScene/Host/ZqStageGame(Clone)"

step "the stage video, then the record button"
waitUntil(function() return visible(stage .. "/Widgets/play") end, 30, "the record button after the stage video")
expect(find(stage .. "/Widgets/volume") ~= nil and visible(stage .. "/Widgets/volume"), "the accompaniment switch")
-- The count-down's number shows only once it counts: the child waiting on the record button sees none.
wait(3)
expect(not visible(stage .. "/CountDownPanel(Clone)/centerBg"), "no count-down number before the record button is tapped")
tap(stage .. "/Widgets/play")
waitUntil(function() return visible(stage .. "/biankuang/userState") end, 8, "the performer label")
expect(text(stage .. "/biankuang/userState/Text"):find("小朋友正在演奏", 1, true) ~= nil, "the child is playing")
play "C4:1 E4:1 G4:1"
tap(stage .. "/Widgets/play")

step "the take back, then the result"
waitUntil(function() return visible(stage .. "/Widgets/ok") end, 30, "the take back from the camera")
tap(stage .. "/Widgets/ok")
waitUntil(function() return #requests("mini/upload_data") == 1 end, 10, "the result")
local posted = endings.check(80, "won")
expect(posted:find('\\"total_time\\":3', 1, true) ~= nil, "three whole seconds: " .. posted)
expect(posted:find('\\"user_banzou\\":1', 1, true) ~= nil, "with the accompaniment: " .. posted)
expect(posted:find('"game_id":"80"', 1, true) ~= nil, "the stage game: " .. posted)
wait(1)
looks.check "stage_classic_result"
screenshot "stage_classic_result.png"
expect(#requests("mini/upload_data") == 1, "reported once")
