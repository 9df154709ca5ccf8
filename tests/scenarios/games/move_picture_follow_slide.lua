-- Watch and follow (type 82) whistled at: the child slides its voice slowly up two octaves and down again, over and
-- over, and touches nothing. The slide passes through every note the strip waits for, steady a moment on each small
-- step, but holds none, so none is played: the run ends lost, with no star and no points.
local endings = require "steps.endings"
local slide = require "steps.slide"
local move = require("steps.move_picture").at("MovePicturePlayGamePractice(Clone)")

step "the strip runs, and the child slides its voice up and down"
openCard("games", "move-picture-follow")
waitUntil(move.switch, 20, "the piano switch")
wait(4) -- the start-up advert and the count-down
local function posted() return #requests("mini/upload_data/") > 0 end
slide.singUntil(posted, 240)

step "the end card: lost, nothing earned"
waitUntil(posted, 30, "the end of the run")
local shown = endings.read()
expect(not shown.won, "a slide plays no note: " .. shown.words)
expect(shown.stars == 0, "no star for it: " .. shown.stars)
expect(traced("answer", "right") == 0, "no note taken: " .. traced("answer", "right"))
local sent = requests("mini/upload_data/")[1]
expect(not sent:find('"score":"[1-9]'), "no points posted: " .. sent)
screenshot "move-picture-slide-result.png"
