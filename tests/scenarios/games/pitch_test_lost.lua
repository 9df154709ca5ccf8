-- The pitch test, lost: the child never sings. The room's murmur alone lifts the chick a little, but no pitch is
-- heard, so when the bar has run out the run is posted as every run and the card does not cheer.
local endings = require "steps.endings"
local looks = require "steps.looks"
local game = "GameShowScene/Host/PanelPitchTest(Clone)/"

step "open the pitch test and keep quiet"
openCard("games", "pitch-test")
waitUntil(game .. "Background/PanelWidget/imageMaxRecord/textMaxRecord", 10, "the best-height board")
wait(6)
looks.check "pitch-test-lost-quiet"
screenshot "pitch-test-lost-quiet.png"

step "time is up: nothing was sung"
wait(8)
local sent = endings.check(46, "lost")
expect(sent:find('"score":"-1"', 1, true), "the pitch test has no score: " .. sent)
looks.check "pitch-test-lost"
screenshot "pitch-test-lost.png"
