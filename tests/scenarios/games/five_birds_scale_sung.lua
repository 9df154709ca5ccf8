-- Five birds sung at with the scale: the child sings up and down the scale, a note every 0.4 s, over and over, without
-- listening for the birds' notes, and touches nothing. Each bird's note comes round in turn, but so do the others, each
-- held as long: they are notes sung off, each a wrong try, and a bird freed only after one earns nothing. The round
-- never ends on three stars: on the built-in voice and most fonts' choirs it is lost; where the scale happens to climb
-- through the last birds' notes in their order, it may pass on two stars, the card naming the notes sung off.
local endings = require "steps.endings"
local scale = require "steps.scale"
local birds = require "steps.birds"
local game = birds.five

birds.open("five-birds", game, "five birds")

step "sing the scale up and down, a note every 0.4 s"
local function posted() return #requests("mini/upload_data/") > 0 end
scale.singUntil(posted, 400)

step "no three stars, and the notes sung off are wrong tries"
waitUntil(posted, 30, "the end of the round")
local shown = endings.read()
expect(shown.stars < 3, "no three stars for the scale sung at random: " .. shown.stars)
expect(traced("answer", "wrong") > 0, "notes sung off are wrong tries: " .. traced("answer", "wrong"))
expect(not shown.won or shown.words:find("唱偏", 1, true) ~= nil, "a pass names the notes sung off: " .. shown.words)
screenshot "five-birds-scale-sung.png"
