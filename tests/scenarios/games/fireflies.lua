-- The firefly look of the volume lamps: singing makes the garden glow; a pause keeps the clock; the round ends passed.
local endings = require "steps.endings"
local looks = require "steps.looks"
step "open the fireflies"
openCard("games", "fireflies")
local lamps = "GameShowScene/Host/PitchGame_new(Clone)/bgImg/lampTrans/"
waitUntil(lamps .. "firefly1", 10, "the fireflies")
frames(3)
looks.check "fireflies-start"
screenshot "fireflies-start.png"

step "sing: the fireflies glow"
-- The host starts the game at once: there is no guide to wait for.
sing "E4:2"
expect(visible(lamps .. "firefly22/lit"), "every firefly glows while singing")
looks.check "fireflies-singing"
screenshot "fireflies-singing.png"

step "pause: the clock stops"
tap "GameShowScene/PlayCtrl"
local clock = text("GameShowScene/Host/PitchGame_new(Clone)/bgImg/TimeImg/Text")
wait(3)
expectText("GameShowScene/Host/PitchGame_new(Clone)/bgImg/TimeImg/Text", clock)
expect(not visible(lamps .. "firefly1/lit"), "paused fireflies rest")

step "play on to the end"
tap "GameShowScene/PlayCtrl"
sing "G4:14 C5:14"
waitUntil(function() return exists("Content") and text("Content"):find("通关", 1, true) ~= nil end, 8, "the passed dialog")
local sent = endings.check(32, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"raw":"{\\"total_time\\":600,\\"game_type\\":32,\\"game_id\\":\\"\\",\\"mode\\":0}"', 1, true), "the game's result: " .. sent)
looks.check "fireflies-result"
screenshot "fireflies-result.png"
