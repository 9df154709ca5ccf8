-- options: --developer
-- The mini-game harnesses, from the developer panel: the fingering harness hands its game its data, starts it, the
-- game is played to its end and its result is logged, and "游戏结束" takes it away; the same harness set to the
-- note balance drives that game through its three rounds.
local looks = require "steps.looks"
local panel = require "steps.panel"

local bench = "GameHarness/Gui"
local function column(name) return "GameHarness/Harnesses/" .. name end
local function result(col) return exists(col .. "/Result") and text(col .. "/Result") or "" end

step "the bench opens, and the fingering harness comes up"
panel.open()
panel.tap("小游戏测试台")
waitUntil(function() return visible(bench .. "/Test_KnowFingering") end, 10, "the bench")
tap(bench .. "/Test_KnowFingering")
local col = column("Test_KnowFingering")
waitUntil(function() return visible(col .. "/初始数据") end, 5, "the harness's buttons")
expect(not exists(col .. "/测试游戏"), "a registry harness of four buttons")

step "the data goes in, and the game plays to its end"
tap(col .. "/初始数据")
local game = "GameHarness/Game/PanelKnowFingering(Clone)"
local area = game .. "/Background/GameArea/"
local function hat(finger, side) return area .. "Hats/hats" .. finger .. "/slot_" .. side .. "/" .. side end
local function finger(hand, n) return area .. "Hands/" .. hand .. "/finger" .. n .. "/drop" end
waitUntil(hat(1, "left"), 15, "the first hats")
tap(col .. "/游戏开始")
wait(1)
looks.check "harness-fingering"
screenshot "harness-fingering.png"
drag(hat(1, "left"), finger("LeftHand", 1), 0.6)
wait(0.8)
drag(hat(1, "right"), finger("RightHand", 1), 0.6)
wait(0.8)
drag(hat(3, "left"), finger("LeftHand", 3), 0.6)
wait(0.8)
drag(hat(3, "right"), finger("RightHand", 3), 0.6)
waitUntil(function() return result(col):find("Test_KnowFingering 结果", 1, true) end, 10,
          "the result logged")
log("result: " .. text(col .. "/Result"))
expect(#requests("mini/upload_data/") == 0, "a harness posts nothing")
screenshot "harness-fingering-result.png"

step "the end sends the game back and frees what it loaded"
tap(col .. "/游戏结束")
expectText(col .. "/Said", "游戏结束了")

step "the same harness set to the note balance drives that game"
tap(bench .. "/Change")
tap(bench .. "/Balance")
waitUntil(function() return not visible(game) end, 5, "the fingering game put away")
col = column("Balance")
waitUntil(function() return visible(col .. "/初始数据") end, 5, "the balance harness")
tap(col .. "/初始数据")
tap(col .. "/游戏开始")
game = "GameHarness/Game/GAnswer_BalanceGame(Clone)/"
local pan = game .. "BalancePole/RightPan/discright"
local function ball(i) return game .. "Alldasheds/dashedBG" .. i .. "/dashedBG" .. i end
waitUntil(ball(1), 15, "the free balls")
wait(1.5)
drag(ball(1), pan, 0.4)
wait(1.5)
drag(ball(2), pan, 0.4)
waitUntil(game .. "NextGame", 6, "the next button")
looks.check "harness-balance"
screenshot "harness-balance.png"
tap(game .. "NextGame")
waitUntil(ball(4), 5, "the second round's balls")
wait(1.5)
drag(ball(4), pan, 0.4)
waitUntil(game .. "NextGame", 6, "the next button")
tap(game .. "NextGame")
waitUntil(ball(5), 5, "the last round's balls")
wait(1.5)
drag(ball(2), pan, 0.4)
wait(1.5)
drag(ball(3), pan, 0.4)
waitUntil(function() return result(col):find("resultArr", 1, true) end, 10, "the rounds logged")
log("result: " .. text(col .. "/Result"))
tap(col .. "/游戏结束")
expectText(col .. "/Said", "游戏结束了")
