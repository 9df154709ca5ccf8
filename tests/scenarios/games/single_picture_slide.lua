-- One picture at a time (type 83) whistled at: the child slides its voice slowly up two octaves and down again, over
-- and over, and touches nothing. The slide passes through the note of every picture, steady a moment on each small
-- step, but holds none, so no picture is played: the run ends lost, with no star and no points.
local endings = require "steps.endings"
local slide = require "steps.slide"
local single = require "steps.single_picture"

step "the pictures come, and the child slides its voice up and down"
single.open()
local function posted() return #requests("mini/upload_data/") > 0 end
slide.singUntil(posted, 240)

step "the end card: lost, nothing earned"
waitUntil(posted, 30, "the end of the run")
local shown = endings.read()
expect(not shown.won, "a slide plays no picture: " .. shown.words)
expect(shown.stars == 0, "no star for it: " .. shown.stars)
expect(traced("answer", "right") == 0, "no picture taken: " .. traced("answer", "right"))
local sent = requests("mini/upload_data/")[1]
expect(not sent:find('"score":"[1-9]'), "no points posted: " .. sent)
screenshot "single-picture-slide-result.png"
