-- options: --game 38
-- Find the differences with the tip alone: the tip shows the flower and the child finds nothing more before the
-- minute runs out. The flower is found, but the tip found it: the points stay 0 in play, on the lost card and in the
-- record, and the card has no star for it.
local endings = require "steps.endings"
local spot = require "steps.find_difference"
local looks = require "steps.looks"

step "the tip shows the flower"
spot.ready(5)
tap(spot.tip)
expectText(spot.found, "1/5")
expectText(spot.score, "0")

step "the clock runs out"
wait(65)
waitUntil(spot.card, 10, "the end card")
local shown = endings.read()
log(("ENDING   tipped: %s, %d stars, score %s, %q"):format(shown.won and "won" or "lost", shown.stars,
                                                          tostring(shown.score), shown.words))
expect(not shown.won and shown.stars == 0, "lost, with no star for what the tip found")
expect(shown.score == "0", "the card shows the points the child earned: " .. tostring(shown.score))
expect(shown.words:find("找到了0处不同，用了1次提示", 1, true), "the card tells the tip's find apart: " .. shown.words)
local sent = spot.sent()
expect(sent:find('{\\"status\\":1,\\"score\\":0,\\"countDown\\":', 1, true), "the record: " .. sent)
looks.check "find_difference_tipped_end"
screenshot "find_difference_tipped_end.png"
