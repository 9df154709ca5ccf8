-- Quaver jump, lost: the child makes no sound, the frog stays on the ground as the first pad comes, and the round
-- is reported not passed, as a fall and not as time run out.
local endings = require "steps.endings"
local looks = require "steps.looks"
local opening = require "steps.opening"
local game = "GameShowScene/Host/QuaverJumpPrefab(Clone)/"

step "open quaver jump"
opening.open("quaver-jump", game .. "GameContent/Row/QuaverLotus-1", "the pads", 4, "quaver-jump-start")

step "silence: the frog falls in at the first pad"
waitUntil("GameShowScene/GameOverPanel/Card/Content", 20, "the game-over panel")
expect(text("GameShowScene/GameOverPanel/Card/Content"):find("挑战失败", 1, true) ~= nil,
       "a fall is no time run out: " .. text("GameShowScene/GameOverPanel/Card/Content"))
expect(visible("GameShowScene/GameOverPanel/Card/Try"), "the mascot cheers the child on")
local sent = endings.check(45, "lost")
expect(sent:find('"completed_status":"4"', 1, true), "reported not passed: " .. sent)
expect(exists(game .. "GameContent/Microphone") and not visible(game .. "GameContent/Microphone"),
       "the microphone stands aside under the card")
looks.check "quaver-jump-lost"
screenshot "quaver-jump-lost.png"

step "again, then back home: the home screen is whole"
tap "GameShowScene/GameOverPanel/Card/LeftButton"
wait(1)
expect(not exists("GameShowScene/GameOverPanel"), "the dialog closed")
tap "GameShowScene/Back"
waitUntil("MainCanvas/PanelLayer/HomePanel/Shelf_games/Cards", 10, "the home screen's games shelf")
