-- options: --game 38
-- Find the differences, tapped about: every difference is found, but a tap where the pictures are the same comes
-- before four of them. A child who taps the pictures without looking, and asks the tip for the rest, finds all five
-- with no more slips than that about one run in 35: so many lose. The record posts the run as not passed (status 2),
-- and the lost card has no star, names the misses and shows the points left after them.
local endings = require "steps.endings"
local spot = require "steps.find_difference"
local looks = require "steps.looks"

--- A tap on the left picture where both pictures are the same, at a share of its width and height from its
--- bottom-left corner.
local function miss(x, y)
  local r = find(spot.left).rect
  tap({ r[1] + r[3] * x, r[2] + r[4] * y })
end

step "a miss before each of four differences"
spot.ready(5)
local same = { { 0.883, 0.825 }, { 0.35, 0.1 }, { 0.45, 0.75 }, { 0.95, 0.1 } }
for k = 0, 4 do
  if same[k] then miss(same[k][1], same[k][2]) end
  spot.tapDifference(k % 2 == 0 and spot.right or spot.left, k)
  expectText(spot.found, (k + 1) .. "/5")
end

step "all found, but tapped about: not passed"
waitUntil(spot.card, 10, "the end card")
local sent = endings.check(38, "lost", nil, "tapped")
expect(sent:find('{\\"status\\":0,\\"score\\":100,\\"countDown\\":', 1, true), "the record: " .. sent)
looks.check "find_difference_tapped_about_end"
screenshot "find_difference_tapped_about_end.png"
