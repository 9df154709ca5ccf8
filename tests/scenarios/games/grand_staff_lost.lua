-- options: --game 88
-- The grand-staff play-along game (type 88), lost: the first part waits for every note and is played, but in the
-- second, which follows the score, the child plays nothing. The end panel shows what was played, and leaving it
-- posts the run as every run (status 0) while the card says how the play went.
local endings = require "steps.endings"
local playAlong = require "steps.play_along"
local looks = require "steps.looks"
local game = playAlong.grandGame

playAlong.grandFirstPart "grand_staff_lost"

step "the second part goes by unplayed"
wait(4)
looks.check "grand_staff_lost_follow"
screenshot "grand_staff_lost_follow.png"
waitUntil(function() return visible(game .. "/GameOverPanel") end, 60, "the end panel")
wait(1)
looks.check "grand_staff_lost_end"
screenshot "grand_staff_lost_end.png"
expect(find(game .. "/GameOverPanel/StarPanel/Total/star5").sprite:find("big_star_on", 1, true) == nil,
       "not five stars")

step "next leaves; the card does not cheer"
tap(game .. "/GameOverPanel/NextGameButton")
endings.check(88, "lost")
