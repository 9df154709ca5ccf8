-- options: --game 38
-- Find the differences in the garden: the bird gone from the tree is tapped on the right picture, a tap on the sun
-- misses (the score falls back to 0), the tip shows the flower (found, but no points: the tip found it, not the
-- child), and the door, the cloud and the mushroom are tapped on the left picture. All five are found with one miss
-- and one tip, fewer slips than a child tapping without looking would need: the record posted is status 0 with the
-- 300 points the child earned, and the end card shows the same number.
local endings = require "steps.endings"
local spot = require "steps.find_difference"
local looks = require "steps.looks"

step "two garden pictures, five differences to find"
spot.ready(5)
expectText(spot.found, "0/5")
expectText(spot.score, "0")
expect(find(spot.difference(spot.right, 0)).color:sub(8, 9) == "00", "a difference is not shown before it is found")
looks.check "find_difference_start"
screenshot "find_difference_start.png"

step "the bird gone from the tree"
spot.tapDifference(spot.right, 0)
expectText(spot.found, "1/5")
expectText(spot.score, "100")
expect(find(spot.difference(spot.left, 0)).color == "#FFFFFFFF", "found on both pictures")

step "the sun is the same on both: a miss"
local sun = find(spot.left).rect
tap({ sun[1] + sun[3] * 0.883, sun[2] + sun[4] * 0.825 })
expectText(spot.score, "0")
expectText(spot.found, "1/5")
wait(0.2)
looks.check "find_difference_mid"
screenshot "find_difference_mid.png"

step "the tip shows the flower, and earns nothing"
tap(spot.tip)
expectText(spot.found, "2/5")
expectText(spot.score, "0")
expect(find(spot.difference(spot.right, 4)).color == "#FFFFFFFF", "the flower is shown")

step "the door, the cloud and the mushroom, on the left picture"
spot.tapDifference(spot.left, 1)
expectText(spot.found, "3/5")
spot.tapDifference(spot.left, 2)
expectText(spot.found, "4/5")
spot.tapDifference(spot.left, 3)

step "all found: status 0 and the points the child earned"
waitUntil(spot.card, 10, "the end card")
local sent = endings.check(38, "won")
expect(sent:find('"completed_status":"0"', 1, true), "finished: " .. sent)
expect(sent:find('{\\"status\\":0,\\"score\\":300,\\"countDown\\":', 1, true), "the record: " .. sent)
expect(text(spot.card):find("所有的不同都找到了", 1, true), "the card: " .. tostring(text(spot.card)))
expect(text(spot.card):find("用了1次提示", 1, true), "the card names the tip: " .. tostring(text(spot.card)))
wait(2)
expect(not visible(spot.game .. "/Background/PanelWidget/ImageCurScore"), "the play's points wait under the card")
looks.check "find_difference_end"
screenshot "find_difference_end.png"
