-- options: --game 88
-- The grand-staff play-along game (type 88) in a lesson's two parts, played on a real piano through the
-- microphone: first the score waits at each note until it is heard (slowed to 60 beats a minute), then the child
-- follows the score at its own tempo. The hands take turns bar by bar; the keys light each coming note.
local endings = require "steps.endings"
local playAlong = require "steps.play_along"
local looks = require "steps.looks"
local game = "GameShowScene/Host/PianoGameForMusicScore(Clone)"
local tune = { "C4", "C4", "G4", "G4", "A3", "A3", "G3:1.2", "F4", "F4", "E4", "E4", "D3", "D3", "C3:1.2" }

step "the first part waits for every note"
waitUntil(game .. "/MaskPanel", 15, "the game")
wait(0.5)
looks.check "grand_staff_start"
screenshot "grand_staff_start.png"
playAlong.waitForPlay(game)
playAlong.playHeard(game, { "C4", "C4", "G4", "G4" })
expectText(game .. "/ScoreBg/ScoreText", "40")
looks.check "grand_staff_wait"
screenshot "grand_staff_wait.png"
playAlong.playHeard(game, { "A3", "A3", "G3", "F4", "F4", "E4", "E4", "D3", "D3", "C3" })
expectText(game .. "/ScoreBg/ScoreText", "140")

step "the second part follows the score"
waitUntil(function() return visible(game .. "/MaskPanel") end, 10, "the second part's cover")
playAlong.waitForPlay(game)
playAlong.playHeard(game, tune, 0.6)
looks.check "grand_staff_follow"
screenshot "grand_staff_follow.png"

step "the end panel: stars in four rows and the total"
waitUntil(function() return visible(game .. "/GameOverPanel") end, 10, "the end panel")
wait(1)
looks.check "grand_staff_end"
screenshot "grand_staff_end.png"
local total = tonumber(text(game .. "/GameOverPanel/ScoreCard/TotalScore"))
log("total", total)
expect(total and total >= 90, "a run in time scores high: " .. tostring(total))
expect(find(game .. "/GameOverPanel/StarPanel/Total/star5").sprite:find("big_star_on", 1, true) ~= nil, "five stars")

step "next leaves with the host's result"
tap(game .. "/GameOverPanel/NextGameButton")
waitUntil(function() return #requests("mini/upload_data/") > 0 end, 10, "the report")
expect(#requests("mini/upload_data/") == 1, "one report")
endings.check(88, "won")
