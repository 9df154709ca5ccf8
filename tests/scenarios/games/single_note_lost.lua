-- options: --game 110
-- One note at a time, lost: a wrong key, then the right one (too late to count), then every note left until its
-- time is up; nothing right at the first press is 0 percent.
local report = require "steps.report"
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/SinglePianoBeat(Clone)"
local keys = game .. "/Keyboard/KeyScroll/KeyContent/PianoCom/whiteKeyGroup/"

step "a wrong key scores nothing"
waitUntil(keys .. "42-D -小字1组", 15, "the keyboard")
wait(5.5)
tap(keys .. "42-D -小字1组")
wait(0.5)
expect(text(game .. "/ScorePanel/Text_Score") == "0", "no points")
tap(keys .. "40-C  -小字1组")
wait(0.5)
expect(text(game .. "/ScorePanel/Text_Score") == "0",
       "the right key after a wrong one earns nothing: " .. text(game .. "/ScorePanel/Text_Score"))

step "every note runs out"
local sent = report.sentOnce and nil
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 40, "the report")
sent = endings.check(110, "lost")
expect(sent:find('"score":"0"', 1, true) ~= nil, "nothing right: " .. sent)
looks.check "single_note_lost"
screenshot "single_note_lost.png"
