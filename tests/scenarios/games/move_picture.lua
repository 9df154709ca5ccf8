-- The picture strip practice (type 84) from its card: the title video, the demonstration under its video, then
-- "Twinkle" followed note by note on a piano the microphone hears, a slow run left unplayed (below every rule, so it
-- comes again) and then played in time, and the whole piece played through, which ends the practice.
local endings = require "steps.endings"
local looks = require "steps.looks"
local move = require("steps.move_picture").at("MovePicturePlayGamePractice(Clone)")

local tune = { "C4", "C4", "G4", "G4", "A4", "A4", "G4" }

step "the title video plays first"
openCard("games", "move-picture")
waitUntil(move.video, 20, "the video")
waitUntil(function() return visible(move.video) end, 10, "the title video on show")
wait(1.5) -- its star and name are in
screenshot "move-picture-video.png"

step "the demonstration plays the pictures by themselves under its video"
waitUntil(function() return visible(move.layer) and visible(move.video) end, 20, "the demonstration")
-- It counts in over the video, clear of the strip along the screen's foot.
move.countDown(4)
looks.check "move-picture-demo-count"
screenshot "move-picture-demo-count.png"
move.reach(3, 20)
waitUntil(function() return move.shows(2, "crotchet_do") end, 5, "the demonstrated beat")
looks.check "move-picture-demo"
screenshot "move-picture-demo.png"

step "follow: the strip waits at each note until the piano plays it"
waitUntil(function() return visible(move.mask) and not visible(move.video) end, 40, "the follow part")
-- It counts in over the keys, beside the heard piano, clear of the strip.
move.countDown(4)
looks.check "move-picture-follow-count"
screenshot "move-picture-follow-count.png"
move.points(0, 10, "a new part starts at 0")
move.follow(tune, 1, 7)
looks.check "move-picture-follow"
screenshot "move-picture-follow.png"

step "slow: played by nobody, the run scores nothing and comes again"
move.reach(1, 30)
move.reach(7, 40)
wait(3)
move.points(0, 20, "the slow run again at 0")

step "slow, once more, in time: enough to go on"
move.playAlong(tune)
move.points(70, 8, "every slow note right")
looks.check "move-picture-slow"
screenshot "move-picture-slow.png"

step "the whole piece ends the practice"
move.playAlong(tune)
local sent = endings.check(84, "won")
expect(sent:find('"completed_status":"0","game_id":"84","index":"0","level_id":"1","raw":"","score":"70"', 1, true),
       "the whole piece's points, posted once: " .. sent)
wait(2) -- the stars fill in
expect(not visible(move.layer .. "/Bg/ScoreBg"), "the practice's score badge is not left under its result")
expect(not exists(move.layer .. "/AddScoreText"), "no rising points over the result")
looks.check "move-picture-result"
screenshot "move-picture-result.png"
