-- options: --developer
-- The three small harness scripts, from the developer panel: the bounce game plays by itself on its homework record
-- and its button hands the small crocodile its own record; the rescue-bird layer starts on its test score; the
-- balance game is loaded by hand once the game archives' index has been read.
local looks = require "steps.looks"
local panel = require "steps.panel"

step "the bounce game plays by itself"
panel.open()
panel.tap("弹球测试")
waitUntil(function() return visible("TestSi/Crocodile") end, 10, "the bounce harness")
waitUntil(function() return find("TestSi/Stage").children > 1 end, 10, "the bounce game on the stage")
expectText("TestSi/Said", "弹球游戏开始了")
wait(3)
looks.check "test-si"
screenshot "test-si.png"

step "the crocodile takes its homework record"
tap("TestSi/Crocodile")
expectText("TestSi/Said", "小鳄鱼游戏开始了")
wait(3)
screenshot "test-si-crocodile.png"
tap("TestSi/Back")
waitUntil(function() return visible(panel.content .. "/Link") end, 10, "back on the panel")

step "the rescue bird starts on its test score"
panel.tap("唱飞小鸟测试")
waitUntil(function() return visible("SceneTest/Back") end, 10, "the rescue-bird harness")
waitUntil(function() return find("SceneTest/Stage").children > 0 end, 10, "the layer on the stage")
wait(3)
looks.check "scene-test"
screenshot "scene-test.png"
tap("SceneTest/Back")
waitUntil(function() return visible(panel.content .. "/Link") end, 10, "back on the panel")

step "the balance game is loaded by hand"
panel.tap("手动加载")
waitUntil(function() return visible("Test002/Back") end, 10, "the hand-loading page")
expectText("Test002/SaidBand/Said", "正在读游戏包目录")
waitUntil(function() return find("Test002/Stage").children > 0 end, 10, "the balance game on the stage")
local said = text("Test002/SaidBand/Said")
expect(said:find("天平游戏已加载", 1, true) == 1, "the game loaded: " .. said)
looks.check "test002"
screenshot "test002.png"
tap("Test002/Back")
waitUntil(function() return visible(panel.content .. "/Link") end, 10, "back on the panel")
