-- Five birds sung at with the scale: the child sings up and down the scale, a note every 0.4 s, over and over, without
-- listening for the birds' notes, and touches nothing. Each bird's note comes round in turn, but so do the others, each
-- held as long: they are notes sung off, each a wrong try, and a bird freed only after one earns nothing. The round
-- is lost, its card naming the notes sung off, on the built-in voice and on a sampled choir alike, whose notes
-- steady later and ring on after the voice.
local endings = require "steps.endings"
local scale = require "steps.scale"
local birds = require "steps.birds"
local game = birds.five

birds.open("five-birds", game, "five birds")

step "sing the scale up and down, a note every 0.4 s"
local function posted() return #requests("mini/upload_data/") > 0 end
scale.singUntil(posted, 400)

step "lost, and the notes sung off are wrong tries"
waitUntil(posted, 30, "the end of the round")
local shown = endings.read()
expect(not shown.won, "the scale sung at random does not pass: " .. shown.words)
expect(shown.stars < 3, "no three stars for the scale sung at random: " .. shown.stars)
expect(traced("answer", "wrong") > 0, "notes sung off are wrong tries: " .. traced("answer", "wrong"))
screenshot "five-birds-scale-sung.png"
