-- Quaver jump, lost: the child makes no sound, the frog stays on the ground as the first pad comes, and the round
-- is reported not passed.
local report = require "steps.report"
local game = "GameShowScene/Host/QuaverJumpPrefab(Clone)/"

step "open quaver jump"
openCard("games", "quaver-jump")
waitUntil(game .. "GameContent/Row/QuaverLotus-1", 15, "the pads")
wait(4)
screenshot "quaver-jump-start.png"

step "silence: the frog falls in at the first pad"
waitUntil(function() return exists("Content") and text("Content"):find("时间用完", 1, true) ~= nil end, 20, "the end dialog")
local sent = report.sentOnce()
expect(sent:find('"completed_status":"1"', 1, true), "reported not passed: " .. sent)
screenshot "quaver-jump-lost.png"

step "again, then back home: the home screen is whole"
tap "GameShowScene/DialogPanel/Card/LeftButton"
wait(1)
expect(not exists("GameShowScene/DialogPanel"), "the dialog closed")
tap "GameShowScene/Back"
waitUntil("MainCanvas/PanelLayer/HomePanel/Shelf_games/Cards", 10, "the home screen's games shelf")
