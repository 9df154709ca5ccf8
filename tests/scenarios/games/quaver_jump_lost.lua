-- Quaver jump, lost: the child makes no sound, the frog stays on the ground as the first pad comes, and the round
-- is reported not passed.
local game = "GameShowScene/Host/QuaverJumpPrefab(Clone)/"

step "open quaver jump"
openCard("games", "quaver-jump")
waitUntil(game .. "GameContent/Row/QuaverLotus-1", 15, "the pads")
wait(4)
screenshot "quaver-jump-start.png"

step "silence: the frog falls in at the first pad"
waitUntil(function() return exists("Content") and text("Content"):find("时间用完", 1, true) ~= nil end, 20, "the end dialog")
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 5, "the report of the round")
local sent = requests("mini/upload_data/")
expect(#sent == 1, "one report of the round, not " .. #sent)
expect(sent[1]:find('"completed_status":"1"', 1, true), "reported not passed: " .. sent[1])
screenshot "quaver-jump-lost.png"
