-- The fireflies, lost: the child keeps quiet for the whole round. No firefly glows; the round is posted as every
-- round is, and the end card does not cheer a round without a voice.
local endings = require "steps.endings"
local looks = require "steps.looks"
local lamps = "GameShowScene/Host/PitchGame_new(Clone)/bgImg/lampTrans/"
step "open the fireflies and keep quiet"
openCard("games", "fireflies")
waitUntil(lamps .. "firefly1", 10, "the fireflies")
wait(10)
expect(not visible(lamps .. "firefly1/lit"), "no firefly glows")
looks.check "fireflies-quiet"
screenshot "fireflies-quiet.png"

step "the round ends without a light"
waitUntil(endings.card .. "Content", 40, "the end card")
endings.check(32, "lost")
looks.check "fireflies-lost"
screenshot "fireflies-lost.png"
