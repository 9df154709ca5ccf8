-- Played from its card on the games shelf, the second of type 38.
-- Hear the difference: two play buttons, Twinkle's first line and the same line with its last note too low. Both
-- are heard; "不一样" (not the same) wins at once: status 0 and 100 points posted.
local spot = require "steps.find_difference"
local looks = require "steps.looks"
local endings = require "steps.endings"

spot.musicHeard "find_difference_music"

step "the same? no: the right option wins"
tap(spot.option(1))
waitUntil(spot.card, 10, "the end card")
local sent = endings.check(38, "won", { stars = 3, score = false, words = "你听出来了" }) -- no points were shown in this variant
expect(sent:find('"completed_status":"0"', 1, true), "finished: " .. sent)
expect(sent:find('{\\"status\\":0,\\"score\\":100,\\"countDown\\":', 1, true), "the record: " .. sent)
wait(2)
looks.check "find_difference_music_end"
screenshot "find_difference_music_end.png"
