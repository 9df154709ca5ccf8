-- options: --game 109
-- Play along (type 109) on the single staff with the screen keys, lost: every press is a tone too high, so no note
-- is right; each turns wrong 0.3 s after it reaches the cursor, and the run reports 0.
local playAlong = require "steps.play_along"
local looks = require "steps.looks"
local endings = require "steps.endings"
local game = "GameShowScene/Host/NewPianoGameForMusicScore(Clone)"

step "every press a tone too high"
waitUntil(game .. "/MaskPanel", 15, "the game")
playAlong.waitForPlay(game)
playAlong.playKeys(game, { "C4", "C4", "G4", "G4", "A4", "A4", "G4" }, "wrong")
expectText(game .. "/ScoreBg/ScoreText", "0")
looks.check "play_along_lost_mid"
screenshot "play_along_lost_mid.png"
playAlong.playKeys(game, { "F4", "F4", "E4", "E4", "D4", "D4", "C4" }, "wrong")

step "nothing was right"
local sent = { endings.check(109, "lost") }
expect(sent[1]:find('"score":"0"', 1, true) ~= nil, "no right note: " .. sent[1])
