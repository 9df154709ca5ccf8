-- Five birds slid at: the child slides its voice slowly up two octaves and down again, a semitone a second, over and
-- over, and touches nothing. Each bird's note lies on the way and the voice stays near it for most of a second, but it
-- glides on and holds none: the round ends lost.
local endings = require "steps.endings"
local slide = require "steps.slide"
local birds = require "steps.birds"
local game = birds.five

birds.open("five-birds", game, "five birds")

step "slide up and down, a semitone a second"
local function posted() return #requests("mini/upload_data/") > 0 end
slide.at(1)
slide.singUntil(posted, 400)

step "the round is lost"
waitUntil(posted, 30, "the end of the round")
local shown = endings.read()
expect(not shown.won, "sliding passes nothing: " .. shown.words)
expect(traced("answer", "right") <= 1, "no bird flew but where the voice began: " .. traced("answer", "right"))
screenshot "five-birds-slid.png"
