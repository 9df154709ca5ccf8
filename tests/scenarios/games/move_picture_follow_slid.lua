-- Watch and follow (type 82) slid at: the child slides its voice slowly up two octaves and down again, half a semitone
-- a second, over and over, and touches nothing. Every note asked for lies on the way and the voice stays near it for
-- a second, but it glides on and holds none: the run ends lost.
local endings = require "steps.endings"
local slide = require "steps.slide"
local move = require("steps.move_picture").at("MovePicturePlayGamePractice(Clone)")

step "the strip runs, and the child slides up and down, half a semitone a second"
openCard("games", "move-picture-follow")
waitUntil(move.switch, 20, "the piano switch")
wait(4) -- the start-up advert and the count-down
local function posted() return #requests("mini/upload_data/") > 0 end
slide.at(0.5)
slide.singUntil(posted, 400)

step "the run is lost"
waitUntil(posted, 30, "the end of the run")
local shown = endings.read()
expect(not shown.won, "sliding passes nothing: " .. shown.words)
expect(traced("answer", "right") <= 1, "no note played but where the voice began: " .. traced("answer", "right"))
screenshot "move-picture-slid-result.png"
