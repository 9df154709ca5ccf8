-- Listen and sing from the home screen: the fish blows out the first group's bubbles and plays each note; the child
-- sings them back right, then the last group, and the round is passed and reported.
local endings = require "steps.endings"
local looks = require "steps.looks"
local opening = require "steps.opening"
local game = "GameShowScene/Host/ListenSingGameLayer(Clone)/"

step "open listen and sing"
opening.open("listen-sing", game .. "beats/ccNode-1", "the first bubbles", 2, "listen-sing-bubbles")

step "the examples play, then the child sings the first group"
-- Five examples of two seconds, then the turn prompt.
waitUntil(function() return soundEnds("xiaopengyoudaonile.mp3") == 1 end, 20, "the turn prompt")
looks.check "listen-sing-turn"
screenshot "listen-sing-turn.png"
sing "C4:0.6 -:0.3 D4:0.6 -:0.3 E4:0.6 -:0.3 C4:0.6 -:0.3 E4:0.6 -:0.3"
expectText(game .. "scoreBg/Text", "10")
looks.check "listen-sing-group-done"
screenshot "listen-sing-group-done.png"

step "the last group"
waitUntil(function() return soundEnds("xiaopengyoudaonile.mp3") == 2 end, 20, "the second turn prompt")
sing "F4:0.6 -:0.3 G4:0.8 -:0.3"
expectText(game .. "scoreBg/Text", "20")
waitUntil(function() return exists("Content") and text("Content"):find("通关", 1, true) ~= nil end, 8, "the passed dialog")
local sent = endings.check(113, "won")
expect(sent:find('"completed_status":"0"', 1, true), "reported passed: " .. sent)
looks.check "listen-sing-result"
screenshot "listen-sing-result.png"
