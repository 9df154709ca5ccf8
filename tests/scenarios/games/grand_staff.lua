-- options: --game 88
-- The grand-staff play-along game (type 88) in a lesson's two parts, played on a real piano through the
-- microphone: first the score waits at each note until it is heard (slowed to 60 beats a minute), then the child
-- follows the score at its own tempo. The hands take turns bar by bar; the keys light each coming note.
local endings = require "steps.endings"
local playAlong = require "steps.play_along"
local looks = require "steps.looks"
local game = playAlong.grandGame

playAlong.grandFirstPart "grand_staff"

step "the second part follows the score"
playAlong.playHeard(game, playAlong.twinkle, 0.6)
looks.check "grand_staff_follow"
screenshot "grand_staff_follow.png"

step "the end panel: stars in four rows and the total"
waitUntil(function() return visible(game .. "/GameOverPanel") end, 10, "the end panel")
wait(1)
expect(not visible("GameShowScene/PlayCtrl"), "no pause button over the end panel")
expect(visible("GameShowScene/Back"), "the way back stays")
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
