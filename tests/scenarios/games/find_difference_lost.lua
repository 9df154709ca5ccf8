-- options: --game 38
-- Find the differences, lost: only the bird is found before the minute runs out. The clock's end posts status 1
-- (the time ran out) with the 100 points found, and the end card says how many differences were found.
local endings = require "steps.endings"
local spot = require "steps.find_difference"
local looks = require "steps.looks"

step "the bird is found"
spot.ready(5)
spot.tapDifference(spot.right, 0)
expectText(spot.found, "1/5")

step "the clock runs out"
wait(40)
looks.check "find_difference_lost_mid"
wait(25)
waitUntil(spot.card, 10, "the end card")
local sent = endings.check(38, "lost")
expect(sent:find('"completed_status":"1"', 1, true), "the time ran out: " .. sent)
expect(sent:find('{\\"status\\":1,\\"score\\":100,\\"countDown\\":', 1, true), "the record: " .. sent)
expect(text(spot.card):find("时间用完了，找到了1处不同", 1, true), "the card: " .. tostring(text(spot.card)))
wait(2)
looks.check "find_difference_lost_end"
screenshot "find_difference_lost_end.png"
