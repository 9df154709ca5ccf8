-- Volume lamps from the home screen: singing lights the bulbs, quiet puts them out, and after thirty seconds the
-- round is passed and its result reaches the server.
local endings = require "steps.endings"
local looks = require "steps.looks"
step "open the volume lamps from the home screen"
openCard("games", "volume-lamps")
waitUntil("GameShowScene/Host/PitchGame(Clone)/bgImg/lampTrans", 10, "the lamps")
frames(3)
looks.check "volume-lamps-start"
screenshot "volume-lamps-start.png"

step "sing: every bulb lights"
-- The host starts the game at once: there is no guide to wait for.
sing "G4:2"
expect(visible("GameShowScene/Host/PitchGame(Clone)/bgImg/lampTrans/lamp13/lit"), "the last bulb is lit while singing")
looks.check "volume-lamps-singing"
screenshot "volume-lamps-singing.png"
wait(1.5)
expect(not visible("GameShowScene/Host/PitchGame(Clone)/bgImg/lampTrans/lamp1/lit"), "quiet puts the bulbs out")

step "the round ends passed and is reported"
sing "C5:10 E5:10"
wait(10)
waitUntil(function() return exists("Content") and text("Content"):find("通关", 1, true) ~= nil end, 5, "the passed dialog")
expect(text("Content"):find("恭喜你", 1, true), "the child is told the round is passed")
local sent = endings.check(22, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
expect(sent:find('"raw":"{\\"total_time\\":600,\\"game_type\\":22,\\"game_id\\":\\"\\",\\"mode\\":0}"', 1, true), "the game's result: " .. sent)
looks.check "volume-lamps-result"
screenshot "volume-lamps-result.png"
