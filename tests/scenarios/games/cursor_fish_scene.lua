-- The cursor-fish scene from the practice shelf: a score chosen by its id, strummed with the big fish outside any
-- lesson. The run is posted to "score/play_result" with the score description's fields, the rank the reply gives
-- shows on the result panel; a second, silent run is posted as not passed, and though its post fails it still ends
-- on the panel.
local fish = require "steps.cursor_fish"
local looks = require "steps.looks"
local api = require "steps.api"
local scene = "Canvas"

step "the scene opens from its card with the score's title"
openCard("practice", "ukulele-fish")
waitUntil(scene .. "/PlayToggle", 20, "the scene")
wait(1)
expectText(scene .. "/TopPanel/TitleBox/Title", "小星星")
looks.check "the start"
screenshot "cursor_fish_scene_start.png"

step "play: the top bar goes, every chord is strummed"
tap(scene .. "/PlayToggle")
waitUntil(function() return not visible(scene .. "/TopPanel") end, 2, "the top bar to go")
local strip = fish.strip()
fish.strumAlong(strip, { table.unpack(fish.song, 1, 7) })
looks.check "mid-play"
screenshot "cursor_fish_scene_mid.png"
fish.strumAlong(strip, { table.unpack(fish.song, 8, 14) })

step "the result is posted with the score's fields and the rank shown"
waitUntil(function() return #requests("score/play_result") == 1 end, 20, "the result post")
local sent = requests("score/play_result")[1]
for _, field in ipairs({ '"pattern":"0"', '"mid":"fish-twinkle"', '"type":"1"', '"diff":"0"', '"tempo":"72"',
                         '"parts":"1"', '"part":"0"', '"score":"840"', '"level":"A+"', '"state":"1"', '"points":"0"' }) do
  expect(sent:find(field, 1, true), field .. " in " .. sent)
end
expect(not sent:find('"aids"', 1, true), "a score without aids posts none: " .. sent)
local duration = tonumber(sent:match('"duration":"(%d+)"'))
expect(duration and duration >= 17 and duration <= 26, "the seconds played: " .. tostring(duration))
waitUntil(function() return visible("NewResultRankPanel") end, 10, "the result panel")
wait(2)
local card = find("NewResultRankPanel").path .. "/Card"
expectText(card .. "/Score/Rank/Number", "7")
looks.check "the result"
screenshot "cursor_fish_scene_result.png"

step "a free practice offers no teacher to send to; showing it off hands the picture to the share sheet"
expect(not visible(card .. "/SendButton"), "no sending to a teacher")
expect(not visible(card .. "/Help"), "no help")
expectText(card .. "/NextButton/label", "晒一晒")
expectIcon(card .. "/NextButton/icon", "share")
tap(card .. "/NextButton")
waitUntil(function() return exists("ShareWXPanel") and visible("ShareWXPanel") end, 10, "the share sheet")
local sheet = find("ShareWXPanel").path
tap(sheet .. "/Card/FriendButton")
waitUntil(function() return hostCalls("ShareImage") == 1 end, 5, "the picture handed to the host")
local shared = ""
for _, c in ipairs(trace("call")) do if c.name:find("ShareImage") then shared = c.text end end
expect(shared:find("share.png", 1, true), "the result's picture: " .. shared)
waitUntil(function() return #toasts("分享成功") == 1 end, 5, "the host's answer, said once")

step "again, and this time the post fails: the panel still opens"
local faultsBefore = serverFaultsMet()
api.fault("score/play_result", "fail", 1)
tap(card .. "/AgainButton")
waitUntil(function() return not exists("NewResultRankPanel") or not visible("NewResultRankPanel") end, 5, "a new run")
waitUntil(function() return exists("NewResultRankPanel") and visible("NewResultRankPanel") end, 60, "the second result")
expect(serverFaultsMet() == faultsBefore + 1, "the second run's post failed")
expect(#requests("score/play_result") == 2, "the second run was posted")
local silent = requests("score/play_result")[2]
expect(silent:find('"state":"0"', 1, true) ~= nil, "a run with nothing strummed is posted as not passed: " .. silent)
wait(2)
screenshot "cursor_fish_scene_failed_post.png"

step "again, the first chords strummed and the rest let pass: the take is not passed, and its card does not cheer"
card = find("NewResultRankPanel").path .. "/Card"
tap(card .. "/AgainButton")
waitUntil(function() return not exists("NewResultRankPanel") or not visible("NewResultRankPanel") end, 5, "a new run")
fish.strumAlong(fish.strip(), { table.unpack(fish.song, 1, 4) })
waitUntil(function() return #requests("score/play_result") == 3 end, 40, "the third post")
local few = requests("score/play_result")[3]
expect(few:find('"state":"0"', 1, true) ~= nil and few:find('"level":"C', 1, true) ~= nil,
       "four chords of fourteen grade C and post as not passed: " .. few)
waitUntil(function() return exists("NewResultRankPanel") and visible("NewResultRankPanel") end, 10, "the third result")
wait(2)
card = find("NewResultRankPanel").path .. "/Card"
expectText(card .. "/Title", "你还没有过关！！")
expect(not visible(card .. "/Level/Rays") and not visible(card .. "/Level/Star"), "no rays or star celebrate it")
looks.check "a take not passed"
screenshot "cursor_fish_scene_not_passed.png"
