-- options: --game 87
-- The melody-memory game (type 87) on the screen keys: the snow monsters sing do-mi-sol, the child plays it back,
-- then sol-mi-do ending on the high C; the camera films the game and the end panel plays the video back.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/GWait_PianoGameSnowMonsterPrefab(Clone)"
local keys = game .. "/Piano/KeyBoard/"

local function childsTurn()
  waitUntil(function() return not visible(game .. "/Piano/KeyMask") end, 30, "the child's turn")
end

step "the snow monsters wait on their keys; the child chooses the screen keys"
waitUntil(game .. "/Piano/KeyBoard", 15, "the game")
wait(1)
looks.check "snow_monster_start"
screenshot "snow_monster_start.png"
tap(game .. "/PianoToggle")

step "the first melody: do, mi, sol"
childsTurn()
looks.check "snow_monster_turn"
screenshot "snow_monster_turn.png"
tap(keys .. "60")
tap(keys .. "64")
expectText(game .. "/ScoreBg/ScoreText", "20")
tap(keys .. "67")
expectText(game .. "/ScoreBg/ScoreText", "30")

step "the second melody: sol, a wrong key, mi, high do"
childsTurn()
tap(keys .. "67")
tap(keys .. "69")
expectText(game .. "/ScoreBg/ScoreText", "40")
tap(keys .. "64")
expectText(game .. "/ScoreBg/ScoreText", "40") -- found after the wrong key: no points
tap(keys .. "72")
expectText(game .. "/ScoreBg/ScoreText", "50")

step "the end panel plays the child's video back"
waitUntil(function() return visible(game .. "/GameEnd") end, 30, "the end panel")
wait(1)
for _, mark in ipairs({ "RecordVideoText", "RecordVideoPanel", "PianoToggle", "VoiceButton", "RecordButton", "ScoreBg",
                        "Piano" }) do
  expect(not visible(game .. "/" .. mark), "the filming is over and " .. mark .. " waits under the end panel")
end
expect(not visible(endings.pause), "nothing is left to pause beside the end panel")
looks.check "snow_monster_end"
screenshot "snow_monster_end.png"
tap(game .. "/GameEnd/card/GameSure")
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 10, "the report")
expect(#requests("mini/upload_data/") == 1, "one report")
endings.check(87, "won")
