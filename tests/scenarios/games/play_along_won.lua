-- options: --game 109
-- Play along (type 109) on the single staff with the screen keys, won: every note of "Twinkle" pressed as it
-- reaches the cursor. Fourteen right notes of fourteen: pitch 45, completeness 10, no timing with the screen keys,
-- so the run's figure is 55 and the result posts 55 + 20 for every right note; the card shows the 140 points the
-- counter beside the keys counted.
local playAlong = require "steps.play_along"
local looks = require "steps.looks"
local endings = require "steps.endings"
local game = "GameShowScene/Host/NewPianoGameForMusicScore(Clone)"

step "the score, the keys and the count-down"
waitUntil(game .. "/MaskPanel", 15, "the game")
wait(1)
looks.check "play_along_start"
screenshot "play_along_start.png"
playAlong.waitForPlay(game)

step "the first bar as it comes"
playAlong.playKeys(game, { "C4", "C4", "G4", "G4" })
expectText(game .. "/ScoreBg/ScoreText", "40")
looks.check "play_along_mid"
screenshot "play_along_mid.png"

step "the rest of the line, past the dog on the rest"
playAlong.playKeys(game, { "A4", "A4", "G4", "F4", "F4", "E4", "E4", "D4", "D4", "C4" })
expectText(game .. "/ScoreBg/ScoreText", "140")
local star, points = find(game .. "/ScoreBg/star").rect, find(game .. "/ScoreBg/ScoreText").rect
expect(star[1] + star[3] <= points[1] + 1, "the counter's star stands clear of its number")

step "the result reaches the server once"
local sent = { endings.check(109, "won") }
expect(sent[1]:find('"score":"335"', 1, true) ~= nil, "55 + 20 x 14: " .. sent[1])
expect(sent[1]:find('"completed_status":"0"', 1, true) ~= nil, "completed: " .. sent[1])
wait(1)
expect(not visible(game .. "/Controls") and not visible(game .. "/SliderBg"), "the controls wait under the card")
looks.check "play_along_result"
screenshot "play_along_result.png"
