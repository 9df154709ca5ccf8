-- options: --game 87
-- The melody-memory game (type 87) on the screen keys, every note found only after a wrong key: both melodies are
-- played to their end, but by trying, not by remembering. The card does not call it won, and "完成" records it as
-- not passed.
local endings = require "steps.endings"
local game = "GameShowScene/Host/GWait_PianoGameSnowMonsterPrefab(Clone)"
local keys = game .. "/Piano/KeyBoard/"

local function childsTurn()
  waitUntil(function() return not visible(game .. "/Piano/KeyMask") end, 30, "the child's turn")
end
local function wrongThenRight(notes)
  for _, key in ipairs(notes) do
    tap(keys .. (key == 62 and "65" or "62"))
    tap(keys .. key)
  end
end

step "the screen keys; each note of do, mi, sol after a wrong key"
waitUntil(game .. "/Piano/KeyBoard", 15, "the game")
wait(1)
tap(game .. "/PianoToggle")
childsTurn()
wrongThenRight({ 60, 64, 67 })
expectText(game .. "/ScoreBg/ScoreText", "0")

step "each note of sol, mi, high do after a wrong key"
childsTurn()
wrongThenRight({ 67, 64, 72 })
expectText(game .. "/ScoreBg/ScoreText", "0")

step "the end panel, then \"完成\": recorded once, as not passed"
waitUntil(function() return visible(game .. "/GameEnd") end, 30, "the end panel")
wait(1)
tap(game .. "/GameEnd/card/GameSure")
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 10, "the report")
local shown = endings.read()
expect(not shown.won and shown.stars <= 1, "not a won card")
wait(3)
local sent = requests("mini/upload_data/")
expect(#sent == 1, "one report, not " .. #sent)
expect(sent[1]:find('"completed_status":"2","game_id":"87"', 1, true), "not passed: " .. sent[1])
