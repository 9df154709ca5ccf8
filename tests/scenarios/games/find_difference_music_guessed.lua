-- Played from its card on the games shelf, the second of type 38.
-- Hear the difference: two play buttons, Twinkle's first line and the same line with its last note too low. Both
-- are heard; "一样" (the same) is tried first and changes nothing, then "不一样" (not the same): one question
-- answered wrong before right is not passed, and the card says so without praise.
local spot = require "steps.find_difference"
local looks = require "steps.looks"
local endings = require "steps.endings"

spot.musicHeard "find_difference_music_guessed"

step "the same? the wrong option changes nothing, then the right one"
tap(spot.option(0))
wait(0.5)
expect(#requests("mini/upload_data/") == 0, "nothing is posted for a wrong option")
tap(spot.option(1))
waitUntil(spot.card, 10, "the end card")
endings.check(38, "lost", nil, "guessed")
wait(2)
looks.check "find_difference_music_guessed_end"
screenshot "find_difference_music_guessed_end.png"
