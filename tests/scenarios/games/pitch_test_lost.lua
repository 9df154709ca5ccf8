-- The pitch test, lost: the child never sings. The room's murmur alone lifts the chick a little, but no pitch is
-- heard, so when the bar has run out the run is posted as every run and the card does not cheer.
local endings = require "steps.endings"
local looks = require "steps.looks"
local opening = require "steps.opening"
local game = "GameShowScene/Host/PanelPitchTest(Clone)/"

step "open the pitch test and keep quiet"
opening.open("pitch-test", game .. "Background/PanelWidget/imageMaxRecord/textMaxRecord", "the best-height board", 6,
             "pitch-test-lost-quiet", 10)

step "time is up: nothing was sung"
wait(8)
local sent = endings.check(46, "lost")
expect(sent:find('"score":"-1"', 1, true), "the pitch test has no score: " .. sent)
looks.check "pitch-test-lost"
screenshot "pitch-test-lost.png"
