-- Volume lamps, lost: the child keeps quiet for the whole round. No bulb lights; the round is posted as every round
-- is, and the end card does not cheer a round without a voice.
local endings = require "steps.endings"
local looks = require "steps.looks"
step "open the volume lamps and keep quiet"
openCard("games", "volume-lamps")
waitUntil("GameShowScene/Host/PitchGame(Clone)/bgImg/lampTrans", 10, "the lamps")
wait(10)
expect(not visible("GameShowScene/Host/PitchGame(Clone)/bgImg/lampTrans/lamp1/lit"), "no bulb lights")
looks.check "volume-lamps-quiet"
screenshot "volume-lamps-quiet.png"

step "the round ends without a light"
waitUntil(endings.card .. "Content", 40, "the end card")
endings.check(22, "lost")
looks.check "volume-lamps-lost"
screenshot "volume-lamps-lost.png"
